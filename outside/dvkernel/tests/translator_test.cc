// The lexer and the translator on their own: Dorvane SQL in, the dialect's SQL and the
// bound values out, against a small fixed set of names.
#include <gtest/gtest.h>

#include "engine_sqlite.h"
#include "sql_ddl.h"
#include "sql_lexer.h"
#include "sql_translator.h"

namespace dv::kernel {
namespace {

class FixedNames final : public SqlNames {
 public:
  FixedNames() {
    table_.number = 5;
    table_.name = "Orders";
    table_.columns = {ColumnDefinition{"id", 4, 0, false, {}},
                      ColumnDefinition{"name", 7, 20, false, {}}};
  }
  const TableDefinition* FindTable(std::string_view name) override {
    return SameIdentifier(name, "orders") ? &table_ : nullptr;
  }
  bool FindSequence(std::string_view name, DvNumber* number) override {
    if (!SameIdentifier(name, "ids")) return false;
    *number = 7;
    return true;
  }
  bool FindQuery(std::string_view name, DvNumber* number, std::string* text) override {
    if (!SameIdentifier(name, "named")) return false;
    *number = 9;
    *text = "SELECT name FROM orders";
    return true;
  }

 private:
  TableDefinition table_;
};

struct LexCase {
  const char* text;
  TokenKind kind;
  const char* value;
  bool none;
};

TEST(SqlLexer, StringConstantsFollowTheSystemsLiteralRules) {
  const LexCase cases[] = {
      {"'plain'", TokenKind::kString, "plain", false},
      {"\"double\"", TokenKind::kString, "double", false},
      {"'it''s'", TokenKind::kString, "it's", false},
      {"'say \"\"hi\"\"'", TokenKind::kString, "say \"hi\"", false},
      {"\"it''s \"\"x\"\"\"", TokenKind::kString, "it's \"x\"", false},
      {"'a \" b'", TokenKind::kString, "a \" b", false},
      {"'a'#13#10'b'", TokenKind::kString, "a\r\nb", false},
      {"#65#66 'C' \"D\"", TokenKind::kString, "ABCD", false},
      {"''", TokenKind::kString, "", true},
      {"X'00ff'", TokenKind::kBlob, std::string("\0\xff", 2).c_str(), false},
      {"`a name`", TokenKind::kName, "a name", false},
      {"žluťoučký", TokenKind::kWord, "ŽLUŤOUČKÝ", false},
      {"12.5e3", TokenKind::kNumber, "12.5e3", false},
      {":< name", TokenKind::kParameter, "NAME", false},
      {".=.", TokenKind::kSymbol, ".=.", false},
  };
  for (const LexCase& c : cases) {
    std::vector<Token> tokens;
    std::string error;
    ASSERT_TRUE(Tokenize(c.text, &tokens, &error)) << c.text << ": " << error;
    ASSERT_EQ(tokens.size(), 2u) << c.text;
    EXPECT_EQ(tokens[0].kind, c.kind) << c.text;
    if (c.kind != TokenKind::kBlob) {
      EXPECT_EQ(tokens[0].value, c.value) << c.text;
    }
    EXPECT_EQ(tokens[0].none, c.none) << c.text;
  }
  std::vector<Token> tokens;
  std::string error;
  ASSERT_TRUE(Tokenize("X'00ff'", &tokens, &error));
  EXPECT_EQ(tokens[0].value, std::string("\0\xff", 2));
}

TEST(SqlLexer, ParametersTakeTheirDirectionsAndLongNamesAreCut) {
  struct Case {
    const char* text;
    int direction;
    const char* name;
  } cases[] = {{":x", 3, "X"},   {":<x", 1, "X"},
               {":>x", 2, "X"},  {":<>x", 3, "X"},
               {":><x", 3, "X"}, {":abcdefghijklmnopqrstuv", 3, "ABCDEFGHIJKLMNOPQR"}};
  for (const Case& c : cases) {
    std::vector<Token> tokens;
    std::string error;
    ASSERT_TRUE(Tokenize(c.text, &tokens, &error)) << c.text;
    EXPECT_EQ(tokens[0].direction, c.direction) << c.text;
    EXPECT_EQ(tokens[0].value, c.name) << c.text;
  }
}

TEST(SqlLexer, UnreadableTextsAreRefused) {
  for (const char* text : {"'open", "\"open", "`open", "/* open", "X'abc'", "X'zz'", "#0'a'",
                           "#256'a'", ": 5", "a [ b", "12abc", "{d '1995-12-27'}"}) {
    std::vector<Token> tokens;
    std::string error;
    EXPECT_FALSE(Tokenize(text, &tokens, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // A NUL inside a backquoted name would end the engine's SQL inside the quoted name.
  std::vector<Token> tokens;
  std::string error;
  EXPECT_FALSE(Tokenize(std::string_view("SELECT `a\0b` FROM orders", 24), &tokens, &error));
  EXPECT_FALSE(error.empty());
}

struct TranslateCase {
  const char* text;
  const char* sql;
  size_t values;
};

TEST(SqlTranslator, WritesTheDialectsSql) {
  const TranslateCase cases[] = {
      {"SELECT * FROM orders", "SELECT * FROM \"t_5\" AS \"orders\"", 0},
      {"SELECT o.name FROM `Orders` o WHERE o.id = 1",
       "SELECT \"o\".\"name\" FROM \"t_5\" AS \"o\" WHERE \"o\".\"id\" = 1", 0},
      {"SELECT name FROM orders WHERE name .=. \"x\" AND name ~ 'Y' OR name .= ''",
       "SELECT \"name\" FROM \"t_5\" AS \"orders\" WHERE \"name\" REGEXP ?1 AND \"name\" GLOB ?2 "
       "OR \"name\" MATCH NULL",
       2},
      {"INSERT INTO orders(id,name) VALUES(ids.NEXTVAL, 'a')",
       "INSERT INTO \"t_5\" AS \"orders\"(\"id\", \"name\") VALUES(dv_nextval(7), ?1)", 1},
      {"UPDATE orders SET name = NULL WHERE id = `ids`.CURRVAL",
       "UPDATE \"t_5\" AS \"orders\" SET \"name\" = NULL WHERE \"id\" = dv_currval(7)", 0},
      {"SELECT COUNT(*), str2int(name), CHAR_LENGTH(name), Chr(4), TRUE FROM named",
       "SELECT count(*), dv_str2int(\"name\"), length(\"name\"), char(4), 1 FROM(SELECT "
       "\"name\" FROM \"t_5\" AS \"orders\") AS \"named\"",
       0},
      {"SELECT Obj_name FROM OBJTAB WHERE DELETED = FALSE", nullptr, 0},
      {"SELECT CURRENT_DATE, CAST(id AS CHAR(5)) FROM orders",
       "SELECT date('now','localtime'), CAST(\"id\" AS TEXT) FROM \"t_5\" AS \"orders\"", 0},
  };
  FixedNames names;
  for (const TranslateCase& c : cases) {
    std::vector<Token> tokens;
    std::string error;
    ASSERT_TRUE(Tokenize(c.text, &tokens, &error)) << c.text;
    TranslatedStatement out;
    TranslationError failure;
    TranslateOptions options;
    ASSERT_TRUE(TranslateDml(tokens, names, SqliteDialectInstance(), options, &out, &failure))
        << c.text << ": " << failure.text;
    if (c.sql != nullptr) {
      EXPECT_EQ(out.sql, c.sql) << c.text;
    }
    EXPECT_EQ(out.values.size(), c.values) << c.text;
  }
}

TEST(SqlTranslator, KnowsTheSelectItemsAndTheSources) {
  FixedNames names;
  std::vector<Token> tokens;
  std::string error;
  ASSERT_TRUE(
      Tokenize("SELECT id, id > 1 AS big, (name IN (SELECT name FROM named)),"
               " CASE WHEN id IS NULL THEN 0 ELSE 1 END, ids.NEXTVAL FROM orders",
               &tokens, &error));
  TranslatedStatement out;
  TranslationError failure;
  TranslateOptions options;
  options.sources_only = true;
  ASSERT_TRUE(TranslateDml(tokens, names, SqliteDialectInstance(), options, &out, &failure))
      << failure.text;
  ASSERT_EQ(out.items.size(), 5u);
  EXPECT_EQ(out.items[0].name, "id");
  EXPECT_FALSE(out.items[0].boolean);
  EXPECT_EQ(out.items[1].name, "big");
  EXPECT_TRUE(out.items[1].boolean);
  EXPECT_TRUE(out.items[2].boolean);
  EXPECT_FALSE(out.items[3].boolean);  // IS inside CASE makes no predicate
  EXPECT_EQ(out.items[4].name, "ids.NEXTVAL");
  EXPECT_TRUE(out.next_value);
  ASSERT_EQ(out.sources.size(), 2u);
  EXPECT_EQ(out.sources[0].number, 9);  // the query, not expanded
  EXPECT_TRUE(out.sources[0].query);
  EXPECT_EQ(out.sources[1].number, 5);
}

TEST(SqlTranslator, RefusesWhatDorvaneSqlLacks) {
  FixedNames names;
  struct Case {
    const char* text;
    int error;
  } cases[] = {{"SELECT * FROM nowhere", 61},        {"SELECT load_extension('x')", 61},
               {"SELECT * FROM orders WHERE (", 60}, {"SELECT nobody.NEXTVAL", 61},
               {"PRAGMA user_version", 68},          {"SELECT :nope", 61},
               {"DELETE FROM OBJTAB", 68},           {"UPDATE named SET name = 1", 68}};
  for (const Case& c : cases) {
    std::vector<Token> tokens;
    std::string error;
    ASSERT_TRUE(Tokenize(c.text, &tokens, &error)) << c.text;
    TranslatedStatement out;
    TranslationError failure;
    TranslateOptions options;
    EXPECT_FALSE(TranslateDml(tokens, names, SqliteDialectInstance(), options, &out, &failure))
        << c.text;
    EXPECT_EQ(failure.number, c.error) << c.text;
  }
}

TEST(SqlDdl, ReadsTheWizardsTableDefinitions) {
  FixedNames names;
  std::vector<Token> tokens;
  std::string error;
  ASSERT_TRUE(
      Tokenize("CREATE TABLE `FW_ANSWERS` (ID INTEGER DEFAULT ids.nextval ,"
               "ALTERNATIVE_VALUE SMALLINT ,IP_ADDRESS CHAR(15) ,CONSTRAINT `INDEX1` "
               "PRIMARY KEY (`ID`)BY `A` `B`,CONSTRAINT `INDEX2` INDEX (`ALTERNATIVE_VALUE`),"
               "FOREIGN KEY (`ID`) REFERENCES `orders`(`id`) ON UPDATE CASCADE ON DELETE "
               "CASCADE)",
               &tokens, &error))
      << error;
  DdlStatement ddl;
  TranslationError failure;
  ASSERT_TRUE(ParseDdl(tokens, names, &ddl, &failure)) << failure.text;
  const TableDefinition& table = ddl.table;
  ASSERT_EQ(table.columns.size(), 3u);
  EXPECT_EQ(table.columns[0].default_value.kind, DefaultValue::kNextValue);
  EXPECT_EQ(table.columns[0].default_value.sequence, 7);
  EXPECT_EQ(table.columns[0].default_value.text, "ids.nextval");
  EXPECT_EQ(table.columns[1].kind, 3);
  EXPECT_EQ(table.columns[2].length, 15u);
  ASSERT_EQ(table.indexes.size(), 2u);
  EXPECT_EQ(table.indexes[0].by, "`A` `B`");
  ASSERT_EQ(table.foreign_keys.size(), 1u);
  EXPECT_EQ(table.foreign_keys[0].parent, 5);
  EXPECT_EQ(table.foreign_keys[0].on_delete, ReferenceAction::kCascade);
  // The stored form reads back the same.
  TableDefinition back;
  ASSERT_TRUE(ParseTableDefinition(SerializeTableDefinition(table), &back));
  EXPECT_EQ(SerializeTableDefinition(back), SerializeTableDefinition(table));
}

TEST(SqlDdl, ReadsSequenceOptionsInAnyOrder) {
  FixedNames names;
  std::vector<Token> tokens;
  std::string error;
  ASSERT_TRUE(
      Tokenize("CREATE SEQUENCE `S`CACHE  20 CYCLE INCREMENT BY  -2 MAXVALUE 10 ORDER "
               "START WITH  8 NOMINVALUE",
               &tokens, &error));
  DdlStatement ddl;
  TranslationError failure;
  ASSERT_TRUE(ParseDdl(tokens, names, &ddl, &failure)) << failure.text;
  EXPECT_EQ(ddl.name, "S");
  EXPECT_EQ(ddl.sequence.start, 8);
  EXPECT_EQ(ddl.sequence.increment, -2);
  EXPECT_TRUE(ddl.sequence.maximum_given);
  EXPECT_EQ(ddl.sequence.maximum, 10);
  EXPECT_FALSE(ddl.sequence.minimum_given);
  EXPECT_TRUE(ddl.sequence.cycle);
  EXPECT_TRUE(ddl.sequence.order);
  EXPECT_EQ(ddl.sequence.cache, 20);
}

}  // namespace
}  // namespace dv::kernel
