// The line that tells what an SQL text did, from its last statement's first words.
#include "sql_outcome.h"

#include <cctype>
#include <vector>

#include "cgi/connector/sql_splitter.h"

namespace dvadmin {
namespace {

// The position after the white space and comments ("/* */", "--" and "//" to the end of
// the line) from `at`.
size_t SkipBlank(const std::string& text, size_t at) {
  while (at < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[at]))) {
      ++at;
    } else if (text.compare(at, 2, "/*") == 0) {
      size_t close = text.find("*/", at + 2);
      at = close == std::string::npos ? text.size() : close + 2;
    } else if (text.compare(at, 2, "--") == 0 || text.compare(at, 2, "//") == 0) {
      size_t line = text.find('\n', at);
      at = line == std::string::npos ? text.size() : line + 1;
    } else {
      break;
    }
  }
  return at;
}

// The first `count` words of a statement, in capitals (letters only).
std::vector<std::string> LeadingWords(const std::string& statement, size_t count) {
  std::vector<std::string> words;
  size_t at = 0;
  while (words.size() < count) {
    at = SkipBlank(statement, at);
    std::string word;
    while (at < statement.size() && std::isalpha(static_cast<unsigned char>(statement[at]))) {
      word.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(statement[at++]))));
    }
    if (word.empty()) break;
    words.push_back(word);
  }
  return words;
}

std::string Lower(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

std::string Rows(uint32_t count, const char* done) {
  return std::to_string(count) + (count == 1 ? " row " : " rows ") + done;
}

std::string DescribeStatement(const std::string& statement, uint32_t result) {
  std::vector<std::string> words = LeadingWords(statement, 2);
  const std::string verb = words.empty() ? "" : words[0];
  const std::string object = words.size() > 1 ? Lower(words[1]) : "";
  if (verb == "INSERT") return Rows(result, "inserted");
  if (verb == "UPDATE") return Rows(result, "updated");
  if (verb == "DELETE") return Rows(result, "deleted");
  if (verb == "CREATE" && !object.empty()) return object + " created";
  if (verb == "DROP" && !object.empty()) return object + " dropped";
  if (verb == "ALTER" && !object.empty()) return object + " altered";
  return "statement run";
}

}  // namespace

std::string DescribeSqlOutcome(const std::string& text, uint32_t result) {
  std::string last;
  size_t statements = 0;
  size_t pos = 0;
  size_t begin = 0;
  size_t end = 0;
  while (dv::NextSqlCommand(text.c_str(), &pos, &begin, &end) == dv::SqlSplit::kCommand) {
    std::string statement = text.substr(begin, end - begin);
    if (SkipBlank(statement, 0) == statement.size()) continue;
    last = statement;
    ++statements;
  }
  std::string outcome = DescribeStatement(last, result);
  if (statements <= 1) return outcome;
  return std::to_string(statements) + " statements run, the last: " + outcome;
}

}  // namespace dvadmin
