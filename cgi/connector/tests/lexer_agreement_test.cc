// The place of a citation as the connector engine reads it agrees with the lexers that read
// the text in the end: the kernel's SQL lexer and the program language's lexer. A probe
// word put at every position of a text shows where that lexer reads the position: inside a
// string constant, inside a backquoted name, in a comment (the probe is gone) or in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cgi/connector/citation_context.h"
#include "program_lexer.h"
#include "sql_lexer.h"

namespace dv {
namespace {

constexpr char kProbe[] = "QZX";

const char* PlaceName(CitationPlace place) {
  switch (place) {
    case CitationPlace::kCode:
      return "code";
    case CitationPlace::kLiteral:
      return "literal";
    case CitationPlace::kName:
      return "name";
    case CitationPlace::kComment:
      return "comment";
  }
  return "?";
}

// Where the kernel reads the probe put at `at`, or "" when the text does not tokenize then.
std::string KernelPlace(const std::string& text, size_t at) {
  std::string probed = text.substr(0, at) + kProbe + text.substr(at);
  std::vector<kernel::Token> tokens;
  std::string error;
  if (!kernel::Tokenize(probed, &tokens, &error)) return "";
  for (const kernel::Token& token : tokens) {
    if (at < token.offset || at + 3 > token.offset + token.text.size()) continue;
    if (token.kind == kernel::TokenKind::kString) return "literal";
    if (token.kind == kernel::TokenKind::kName) return "name";
    return "code";
  }
  return "comment";
}

// Where the program language reads the probe put at `at`, or "".
std::string ProgramPlace(const std::string& text, size_t at) {
  std::string probed = text.substr(0, at) + kProbe + text.substr(at);
  std::vector<prezen::Token> tokens;
  std::string error;
  if (!prezen::Tokenize(probed, &tokens, &error)) return "";
  for (const prezen::Token& token : tokens) {
    if (token.text.find(kProbe) == std::string::npos) continue;
    return token.tok == prezen::Tok::kString ? "literal" : "code";
  }
  return "comment";
}

// Every position of every text; the count of positions compared must be most of them.
void ExpectAgreement(CitationLanguage language, const std::vector<std::string>& texts,
                     std::string (*lexer_place)(const std::string&, size_t)) {
  size_t positions = 0;
  size_t compared = 0;
  for (const std::string& text : texts) {
    for (size_t at = 0; at <= text.size(); ++at) {
      ++positions;
      std::string expected = lexer_place(text, at);
      if (expected.empty()) continue;
      ++compared;
      CitationContext context(language);
      context.Feed(std::string_view(text).substr(0, at));
      EXPECT_EQ(PlaceName(context.place()), expected)
          << "'" << text.substr(0, at) << "' | '" << text.substr(at) << "'";
    }
  }
  EXPECT_GT(compared * 10, positions * 8);
}

TEST(LexerAgreement, TheSqlScannerReadsLiteralsNamesAndCommentsAsTheKernelDoes) {
  const std::vector<std::string> texts = {
      " SELECT id, name /* the product's name */, price FROM products WHERE id = 1",
      " SELECT id, name AS `item's name` FROM products WHERE id = 1",
      " SELECT id FROM t WHERE category <> 'none  ' AND id = 1",
      " SELECT a FROM t WHERE b = 'it''s' AND c = \"say \"\"hi\"\"\" AND d = 1",
      " SELECT a FROM t -- it's a comment\n WHERE b = 'x' // another's\r AND c = 2",
      " SELECT a FROM t WHERE b = 'a\"\"b' AND c = \"a''b\" AND d = 'x'#13#10'y'",
      " SELECT a FROM t WHERE b = #39 AND c = 'q' 'r' AND d = -5 - -6",
      " SELECT `a''b` FROM `t\"x` WHERE b = /* a /* b */ 1 AND c = 'e''' AND d = ''",
      " UPDATE t SET a = a-1, b = 2/3, c = 4*5 WHERE d <> 'x'' -- not a comment'",
      " SELECT a FROM t WHERE b = :x AND c = :<y AND d = ':z' AND e = 1.5e-3",
  };
  ExpectAgreement(CitationLanguage::kSql, texts, KernelPlace);
}

TEST(LexerAgreement, TheProgramScannerReadsLiteralsAndCommentsAsTheProgramLanguageDoes) {
  const std::vector<std::string> texts = {
      " x := 'it''s' .. \"say \"\"hi\"\"\"; y := 2",
      " x := 'a\"b' .. \"a'b\" -- it's a comment\n y := 3 - -4",
      " if x = 'don''t' then SetUserError('no -- comment here') end",
      " x := 1 -- a comment's end is a line end only\r y := 'z' \n z := 2",
  };
  ExpectAgreement(CitationLanguage::kProgram, texts, ProgramPlace);
}

}  // namespace
}  // namespace dv
