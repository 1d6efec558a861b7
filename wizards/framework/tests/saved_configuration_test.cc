// The parameter stream of kept configurations and the byte layout of "_fwstorage": round
// trips, the growth rule, bounded reads and a table of damaged values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/test_alloc.h"
#include "designer_test_support.h"
#include "dvkernel.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/framework/form_wizard.h"
#include "wizards/framework/saved_configuration.h"

namespace dv {
namespace {

std::string Take(char* text) {
  if (text == nullptr) return "<null>";
  std::string copy = text;
  KernelFree(text);
  return copy;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

TEST(SavedConfigurationTest, IntsAndStringsReadBackInOrder) {
  SavedConfiguration entry;
  ASSERT_TRUE(entry.WriteInt(-2));
  ASSERT_TRUE(entry.WriteInt(0x12345678));
  ASSERT_TRUE(entry.WriteString("žluťoučký kůň"));
  ASSERT_TRUE(entry.WriteString(nullptr));
  ASSERT_TRUE(entry.WriteString(""));
  ASSERT_TRUE(entry.WriteString("a long text that is cut"));
  ASSERT_TRUE(entry.WriteString("after"));
  // Little-endian, two's complement.
  EXPECT_EQ(std::vector<uint8_t>(entry.data(), entry.data() + 8),
            Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}));
  // A null and an empty string are one 0 byte each.
  EXPECT_EQ(entry.length(), 8u + std::strlen("žluťoučký kůň") + 1 + 1 + 1 + 24 + 6);

  int32_t a = 0, b = 0;
  ASSERT_TRUE(entry.ReadInt(&a));
  ASSERT_TRUE(entry.ReadInt(&b));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x12345678);
  EXPECT_EQ(Take(entry.ReadString()), "žluťoučký kůň");
  EXPECT_EQ(Take(entry.ReadString()), "<null>");
  char buffer[8] = "xxxxxxx";
  ASSERT_TRUE(entry.ReadStringInto(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");  // the empty string reads as empty
  ASSERT_TRUE(entry.ReadStringInto(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "a long ");  // cut to size - 1 ...
  EXPECT_EQ(Take(entry.ReadString()), "after");  // ... and the next read starts behind it
  EXPECT_FALSE(entry.error());
  EXPECT_EQ(Take(entry.ReadString()), "<null>");  // at the end
  EXPECT_TRUE(entry.error());
  int32_t c = 0;
  EXPECT_FALSE(entry.ReadInt(&c));
  entry.Rewind();
  EXPECT_FALSE(entry.error());
  ASSERT_TRUE(entry.ReadInt(&a));
  EXPECT_EQ(a, -2);
}

TEST(SavedConfigurationTest, CutStringsNeverSplitALetter) {
  SavedConfiguration entry;
  ASSERT_TRUE(entry.WriteString("ščř"));
  char buffer[4];
  ASSERT_TRUE(entry.ReadStringInto(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "š");  // 3 bytes of room hold one two-byte letter
  entry.SetName("ááááááááááááááááá");  // 34 bytes
  EXPECT_EQ(std::strlen(entry.name()), 30u);
  entry.SetName("0123456789012345678901234567890123");
  EXPECT_STREQ(entry.name(), "0123456789012345678901234567890");
}

TEST(SavedConfigurationTest, TheStreamGrowsByTheRule) {
  struct Case {
    size_t before;    // bytes already written
    size_t appended;  // bytes appended then
    size_t capacity;  // the capacity afterwards
  };
  const Case cases[] = {
      {0, 1, 1024},     {0, 1024, 2048},  {1020, 4, 1024},
      {1020, 5, 2048},  {1020, 5000, 6144}, {0, 3000, 3072},
  };
  for (const Case& c : cases) {
    SavedConfiguration entry;
    std::string before(c.before, 'a');
    if (c.before > 0) {
      ASSERT_TRUE(entry.WriteString(before.substr(1).c_str()));
    }
    std::string appended(c.appended, 'b');
    ASSERT_TRUE(entry.WriteString(appended.substr(1).c_str()));
    EXPECT_EQ(entry.capacity(), c.capacity) << c.before << " + " << c.appended;
    EXPECT_EQ(entry.length(), c.before + c.appended);
  }
}

TEST(SavedConfigurationTest, ReadsThatWouldRunPastTheDataSetTheErrorFlag) {
  struct Case {
    std::vector<uint8_t> data;
    bool as_int;  // ReadInt, else ReadString
  };
  const Case cases[] = {
      {Bytes({1, 2, 3}), true},          // three bytes are no int
      {Bytes({'a', 'b', 'c'}), false},   // no NUL before the end
      {Bytes({}), true},
      {Bytes({}), false},
  };
  for (const Case& c : cases) {
    SavedConfiguration entry;
    ASSERT_TRUE(entry.SetData(c.data.data(), c.data.size()));
    int32_t value = 7;
    char buffer[16];
    if (c.as_int) {
      EXPECT_FALSE(entry.ReadInt(&value));
      EXPECT_EQ(value, 7);
    } else {
      EXPECT_FALSE(entry.ReadStringInto(buffer, sizeof buffer));
    }
    EXPECT_TRUE(entry.error());
    EXPECT_EQ(entry.position(), 0u);
  }
  SavedConfiguration entry;
  ASSERT_TRUE(entry.WriteString("x"));
  char buffer[4];
  EXPECT_FALSE(entry.ReadStringInto(nullptr, 4));
  entry.Rewind();
  EXPECT_FALSE(entry.ReadStringInto(buffer, 0));
  EXPECT_TRUE(entry.error());
}

TEST(SavedConfigurationTest, FailedAllocationsSetTheErrorFlag) {
  SavedConfiguration entry;
  FailNthAllocation(1);
  EXPECT_FALSE(entry.WriteInt(1));
  EXPECT_TRUE(entry.error());
  EXPECT_EQ(entry.length(), 0u);
  entry.Rewind();
  ASSERT_TRUE(entry.WriteString("text"));
  entry.Rewind();
  FailNthAllocation(1);
  EXPECT_EQ(entry.ReadString(), nullptr);
  EXPECT_TRUE(entry.error());
  FailNthAllocation(0);
}

// A nested object of version 2 with one int and one string.
class Nested : public Persistable {
 public:
  int StreamVersion() const override { return 2; }
  bool Save(SavedConfiguration& entry) override {
    if (!WriteVersion(entry)) return false;
    entry.WriteInt(number);
    entry.WriteString(text.c_str());
    return !entry.error();
  }
  bool Load(SavedConfiguration& entry) override {
    int32_t version = 0;
    if (!ReadVersion(entry, &version) || !AcceptsVersion(version)) return false;
    entry.ReadInt(&number);
    char buffer[32];
    if (entry.ReadStringInto(buffer, sizeof buffer)) text = buffer;
    return !entry.error();
  }
  int32_t number = 0;
  std::string text;
};

TEST(PersistableTest, VersionsOfNestedObjects) {
  dvtest::RecordingPresentation presentation;
  Nested out;
  out.number = 41;
  out.text = "pole";
  SavedConfiguration entry;
  ASSERT_TRUE(out.Save(entry));
  Nested in;
  ASSERT_TRUE(in.Load(entry));
  EXPECT_EQ(in.number, 41);
  EXPECT_EQ(in.text, "pole");
  EXPECT_TRUE(presentation.messages.empty());

  // A stored version above the class's own is refused with the newer-version message.
  SavedConfiguration newer;
  newer.WriteInt(3);
  newer.WriteInt(1);
  newer.WriteString("x");
  EXPECT_FALSE(in.Load(newer));
  ASSERT_EQ(presentation.messages.size(), 1u);
  EXPECT_EQ(presentation.messages[0].rfind("Čtení uložené konfigurace - chyba: Konfigurace, "
                                           "kterou se snažím přečíst",
                                           0),
            0u);

  // After a failed read every later operation fails at once.
  SavedConfiguration cut;
  cut.WriteInt(2);
  cut.WriteInt(5);  // no string follows
  EXPECT_FALSE(in.Load(cut));
  EXPECT_FALSE(out.Save(cut));
  EXPECT_EQ(presentation.messages.size(), 1u);
}

// Two entries as the store writes them.
void TwoEntries(SavedConfigurationArray& list) {
  auto* first = new SavedConfiguration;
  first->WriteInt(7);
  first->WriteString("x");
  first->SetName("0123456789012345678901234567890");  // 31 bytes: no NUL in the field
  EXPECT_TRUE(first->SetDescription("Přihláška"));
  first->SetType(1);
  first->SetVersion(1);
  list.Add(first);
  auto* second = new SavedConfiguration;
  second->WriteString("y");
  second->SetName("druhá");
  second->SetType(3);
  second->SetVersion(2);
  list.Add(second);
}

TEST(ConfigurationCodecTest, EntriesRoundTripByteForByte) {
  SavedConfigurationArray list;
  TwoEntries(list);
  std::vector<uint8_t> value;
  EncodeSavedConfigurations(list, &value);
  // 4 + 6 + 31 + 13 + 8, then 4 + 2 + 31 + 1 + 8, then the marker.
  ASSERT_EQ(value.size(), 62u + 46u + 4u);
  EXPECT_EQ(std::vector<uint8_t>(value.begin(), value.begin() + 4), Bytes({6, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(value.end() - 4, value.end()), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(value[4 + 6 + 30], '0');  // the name's last byte fills the field
  EXPECT_EQ(value[62 + 4 + 2 + 31], 0);  // no description: one 0 byte

  SavedConfigurationArray read;
  ASSERT_EQ(DecodeSavedConfigurations(value.data(), value.size(), read), StorageResult::kDone);
  ASSERT_EQ(read.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_STREQ(read.At(i)->name(), list.At(i)->name());
    EXPECT_EQ(read.At(i)->wizard_type(), list.At(i)->wizard_type());
    EXPECT_EQ(read.At(i)->stream_version(), list.At(i)->stream_version());
    ASSERT_EQ(read.At(i)->length(), list.At(i)->length());
    EXPECT_EQ(std::memcmp(read.At(i)->data(), list.At(i)->data(), list.At(i)->length()), 0);
    EXPECT_EQ(read.At(i)->position(), 0u);
  }
  EXPECT_STREQ(read.At(0)->description(), "Přihláška");
  EXPECT_EQ(read.At(1)->description(), nullptr);
}

TEST(ConfigurationCodecTest, DamagedValuesAreRefusedWithoutReadingOutside) {
  SavedConfigurationArray list;
  TwoEntries(list);
  std::vector<uint8_t> good;
  EncodeSavedConfigurations(list, &good);
  auto with_length = [&good](int32_t length) {
    std::vector<uint8_t> value = good;
    auto bits = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) value[i] = static_cast<uint8_t>(bits >> (8 * i));
    return value;
  };
  std::vector<uint8_t> no_marker(good.begin(), good.end() - 4);
  std::vector<uint8_t> wrong_marker = good;
  wrong_marker[good.size() - 1] = 0x7F;  // a huge L where the marker should be
  std::vector<uint8_t> open_description = good;
  // The first entry's description runs to the end: no NUL anywhere after it.
  for (size_t i = 4 + 6 + 31; i < open_description.size(); ++i) {
    if (open_description[i] == 0) open_description[i] = 'z';
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> value;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"marker alone", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {"negative L", with_length(-5)},
      {"L past the end", with_length(100000)},
      {"huge L", with_length(0x7FFFFFFF)},
      {"no end marker", no_marker},
      {"entries run on", wrong_marker},
      {"description without NUL", open_description},
  };
  // Cut anywhere: every proper prefix of the value.
  for (size_t cut = 1; cut < good.size(); ++cut) {
    cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  }
  for (const Case& c : cases) {
    // Each value in a block of its exact size, so that ASan sees any read beyond it.
    std::vector<uint8_t> exact(c.value);
    exact.shrink_to_fit();
    SavedConfigurationArray read;
    EXPECT_EQ(DecodeSavedConfigurations(exact.data(), exact.size(), read),
              StorageResult::kDamaged)
        << c.what << " " << exact.size();
    EXPECT_EQ(read.Count(), 0) << c.what;
  }
}

TEST(MakeIdentifierTest, KeepsLettersDigitsUnderscoresAndAccentedLetters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"jméno zákazníka", "jméno_zákazníka"},
      {"e-mail 2", "e_mail_2"},
      {"a.b/c\\d'e\"f", "a_b_c_d_e_f"},
      {"_ok_9", "_ok_9"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    MakeIdentifier(text.data());
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
}  // namespace dv
