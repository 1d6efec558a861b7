// The served view object's source stream: what is stored reads back, and a damaged or
// foreign stream is refused without touching the object's source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/view_source.h"

namespace dvview {
namespace {

const ViewSource kOrders{"Sklad", "Obchod", "Objednávky", 2, 2};

TEST(ViewSourceTest, RoundTripAndLayout) {
  std::vector<uint8_t> bytes = EncodeSource(kOrders);
  const std::vector<uint8_t> head = {'D', 'V', 'V', 'S', 1, 2, 2, 5, 'S', 'k', 'l', 'a', 'd'};
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
  ViewSource read;
  ASSERT_TRUE(DecodeSource(bytes, &read));
  EXPECT_EQ(read, kOrders);
  ViewSource longest{std::string(31, 's'), "a", "o", 3, 0};
  ASSERT_TRUE(DecodeSource(EncodeSource(longest), &read));
  EXPECT_EQ(read, longest);
}

TEST(ViewSourceTest, RefusesWhatCannotBeStored) {
  const ViewSource refused[] = {
      {"", "a", "o", 2, 2},
      {std::string(32, 's'), "a", "o", 2, 2},
      {"s", "a\n", "o", 2, 2},
      {"s", "a", std::string("\xC3", 1), 2, 2},  // a cut UTF-8 sequence
      {"s", "a", "o", 1, 2},                      // users are no source
      {"s", "a", "o", 2, 3},
      {"s", "a", "o", 2, -1},
  };
  for (const ViewSource& source : refused) {
    EXPECT_TRUE(EncodeSource(source).empty()) << source.server << "/" << source.application;
  }
}

TEST(ViewSourceTest, DamagedStreamsLeaveTheSourceAlone) {
  std::vector<uint8_t> good = EncodeSource(kOrders);
  auto changed = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  const std::vector<std::vector<uint8_t>> damaged = {
      {},
      std::vector<uint8_t>(good.begin(), good.begin() + 6),
      std::vector<uint8_t>(good.begin(), good.end() - 1),  // cut inside the last name
      longer,                                             // something follows
      changed(0, 'X'),                                    // not the magic
      changed(4, 2),                                      // another version
      changed(5, 7),                                      // an unknown kind
      changed(6, 9),                                      // an unknown mode
      changed(7, 0),                                      // an empty server name
      changed(7, 200),                                    // a length past the end
      changed(8, 0x01),                                   // a control character
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    ViewSource source = kOrders;
    source.object = "kept";
    EXPECT_FALSE(DecodeSource(damaged[i], &source)) << i;
    EXPECT_EQ(source.object, "kept") << i;
  }
}

}  // namespace
}  // namespace dvview
