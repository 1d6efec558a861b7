// Column types, element names, the byte stream and the column record.
#include <gtest/gtest.h>

#include <string>

#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/config_stream.h"
#include "wizards/data_entry/element_names.h"
#include "wizards/data_entry/wizard_column.h"

namespace dv {
namespace {

// Feeds fixed inputs to the type tables, the element name helpers, the byte stream and the column
// record, and compares whole results. The stream tests write with ConfigWriter and read the same
// bytes back with ConfigReader, and the column record is saved and loaded through that pair. Names
// are counted in bytes with a limit of 31, so several rows use Czech letters of two bytes. The
// tests share no state and can run in any order.
TEST(ColumnTypesTest, NamesAndClasses) {
  struct Row {
    int type;
    const char* name;
    // In the rows 9 goes with unknown types and also with named ones such as Binary or BigInt, so
    // a 9 does not mean that the type has no name.
    int value_class;
    bool string_type;
    // Char is the row that tells the two string predicates apart: a string type, but not a long
    // one.
    bool long_string;
  };
  // Numbers in a gap (23), beyond the table (258) and below zero must all come back as "unknown"
  // and class 9.
  const Row rows[] = {
      {0, "unknown", 9, false, false},     {1, "Boolean", 1, false, false},
      {2, "Char", 4, true, false},         {3, "Short", 2, false, false},
      {4, "Integer", 2, false, false},     {5, "Money", 3, false, false},
      {6, "Real", 3, false, false},        {7, "String", 4, true, true},
      {8, "CSString", 4, true, true},      {9, "CSIString", 4, true, true},
      {10, "Binary", 9, false, false},     {11, "Date", 5, false, false},
      {12, "Time", 6, false, false},       {13, "Timestamp", 7, false, false},
      {16, "Autorizace", 9, false, false}, {20, "Text", 4, true, true},
      {21, "Nospec", 9, false, false},     {22, "Signature", 9, false, false},
      {23, "unknown", 9, false, false},    {45, "TinyInt", 9, false, false},
      {46, "BigInt", 9, false, false},     {258, "unknown", 9, false, false},
      {-1, "unknown", 9, false, false},
  };
  for (const Row& row : rows) {
    EXPECT_STREQ(ColumnTypeName(row.type), row.name) << row.type;
    EXPECT_EQ(GetColumnTypeClass(row.type), row.value_class) << row.type;
    EXPECT_EQ(IsStringType(row.type), row.string_type) << row.type;
    EXPECT_EQ(IsLongStringType(row.type), row.long_string) << row.type;
  }
}

TEST(ElementNamesTest, IdentifiersFromColumnNames) {
  struct Row {
    const char* text;
    const char* name;
  };
  // Each refused character becomes one "_", a leading digit gets a "_" before it, and an empty
  // name becomes "_". Fifteen two-byte letters fill 30 bytes; a sixteenth would need bytes 31 and
  // 32, so it is left out whole.
  const Row rows[] = {
      {"unit price", "unit_price"},
      {"cena-bez-dph", "cena_bez_dph"},
      {"1st", "_1st"},
      {"", "_"},
      {"žluťoučký kůň", "žluťoučký_kůň"},
      {"a.b'c\"d<e>", "a_b_c_d_e_"},
      // Cut to 31 bytes without splitting the two-byte letters.
      {"ččččččččččččččččč", "ččččččččččččččč"},
  };
  for (const Row& row : rows) {
    std::string made = MakeElementIdentifier(row.text);
    EXPECT_EQ(made, row.name) << row.text;
    EXPECT_TRUE(IsElementIdentifier(made)) << row.text;
  }
  // An empty text is no identifier, and "_\n" catches a check that overlooks a trailing line
  // break.
  for (const char* bad : {"", "1a", "a b", "a-b", "a'", "<x>", "_\n"}) {
    EXPECT_FALSE(IsElementIdentifier(bad)) << bad;
  }
  for (const char* good : {"a", "_1", "Name_2", "čas"}) EXPECT_TRUE(IsElementIdentifier(good));
}

TEST(ElementNamesTest, UniqueWithoutRegardToCase) {
  // "price" meets "Price" and then "price_2", so the count reaches 3. "čas" against "ČAS" needs
  // case folding beyond ASCII.
  std::vector<std::string> taken = {"Price", "price_2", "ČAS"};
  EXPECT_EQ(MakeUniqueElementName("price", taken), "price_3");
  EXPECT_EQ(MakeUniqueElementName("čas", taken), "čas_2");
  EXPECT_EQ(MakeUniqueElementName("other", taken), "other");
  std::string long_name(31, 'x');
  std::vector<std::string> full = {long_name};
  std::string unique = MakeUniqueElementName(long_name, full);
  // The suffix counts within the 31 bytes: 29 letters and the two bytes of "_2".
  EXPECT_EQ(unique, std::string(29, 'x') + "_2");
}

TEST(ConfigStreamTest, IntsAndStringsRoundTripAndShortReadsFail) {
  ConfigWriter out;
  out.WriteInt(-2);
  out.WriteInt(0x12345678);
  out.WriteString("příliš");
  out.WriteString("");
  // Integers are four bytes, lowest byte first, so -2 starts with FE.
  EXPECT_EQ(out.bytes().substr(0, 8), std::string("\xFE\xFF\xFF\xFF\x78\x56\x34\x12", 8));
  ConfigReader in(out.bytes());
  int32_t a = 0, b = 0;
  // Starts as "x" so that reading an empty string has to overwrite it.
  std::string s, t = "x";
  ASSERT_TRUE(in.ReadInt(&a) && in.ReadInt(&b));
  ASSERT_TRUE(in.ReadString(&s, 3));  // 3 bytes: "p" and "ř", never half of "í"
  EXPECT_EQ(s, "p\xC5\x99");
  // Reads the empty string and not the rest of "příliš": the limit above shortens the result,
  // while the stored string is consumed whole.
  ASSERT_TRUE(in.ReadString(&t));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x12345678);
  EXPECT_EQ(t, "");
  EXPECT_FALSE(in.ReadInt(&a));
  EXPECT_FALSE(in.ReadString(&s));
  ConfigReader open_string(std::string_view("abc", 3));
  EXPECT_FALSE(open_string.ReadString(&s));
  // A string without its terminator fails and consumes nothing.
  EXPECT_EQ(open_string.position(), 0u);
}

TEST(WizardColumnTest, RoundTripAndRefusals) {
  WizardColumn column("cena", 5, 0, 0);
  column.selected = 1;
  ConfigWriter out;
  column.Save(out);
  WizardColumn back;
  ConfigReader in(out.bytes());
  ASSERT_TRUE(back.Load(in));
  // Load must take exactly what Save wrote, or whatever follows in a stream would be read from the
  // wrong place.
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back.name, "cena");
  EXPECT_EQ(back.type, 5);
  EXPECT_EQ(back.selected, 1);
  // Every shorter stream fails.
  for (size_t n = 0; n < out.bytes().size(); ++n) {
    ConfigReader cut(std::string_view(out.bytes()).substr(0, n));
    EXPECT_FALSE(back.Load(cut)) << n;
  }
  // A newer version fails and leaves the column cleared.
  std::string newer = out.bytes();
  // Byte 0 is the low byte of the version.
  newer[0] = 2;
  ConfigReader newer_in(newer);
  EXPECT_FALSE(back.Load(newer_in));
  EXPECT_EQ(back.name, "");
  // A stored name longer than the field is cut to 31 bytes.
  ConfigWriter long_out;
  WizardColumn long_column;
  long_column.name = std::string(40, 'n');
  long_column.Save(long_out);
  ConfigReader long_in(long_out.bytes());
  ASSERT_TRUE(back.Load(long_in));
  EXPECT_EQ(back.name, std::string(31, 'n'));
}

TEST(WizardColumnTest, CitationLine) {
  std::string line;
  WizardColumn("jméno", 7, 30, 30).WriteCitationLine(line);
  EXPECT_EQ(line, "jméno: <%Str2HTMLConstStr(`jméno`)%>");
  line.clear();
  WizardColumn("a<b", 11, 0, 0).WriteCitationLine(line);
  // The caption is escaped for HTML, but the name in backquotes stays as it is, because there it
  // has to match the column. Only the String column goes through Str2HTMLConstStr.
  EXPECT_EQ(line, "a&lt;b: <%`a<b`%>");
}

}  // namespace
}  // namespace dv
