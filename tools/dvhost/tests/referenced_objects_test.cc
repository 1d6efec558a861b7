// The host's text of referenced objects.
#include "referenced_objects.h"

#include <gtest/gtest.h>

namespace dvhost {
namespace {

TEST(ReferencedObjectsTest, NamesByNumberOnceEachInTheGivenOrder) {
  // The second field is the number looked up. 77 belongs to none of the three, so it comes out as
  // "#77", and a repeated number keeps its first place: 4, 9, 4 gives "Stranka\nVyber".
  const std::vector<WwwObject> objects = {{"Stranka", 4, 0}, {"Objednavka", 3, 1}, {"Vyber", 9, 2}};
  const struct {
    std::vector<int16_t> numbers;
    std::string text;
  } kCases[] = {
      {{}, kNoReferences},
      {{4}, "Stranka"},
      {{9, 4}, "Vyber\nStranka"},
      {{4, 9, 4}, "Stranka\nVyber"},
      {{77}, "#77"},
      {{3, 77, 3}, "Objednavka\n#77"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReferencedObjectsText(objects, c.numbers), c.text);
}

}  // namespace
}  // namespace dvhost
