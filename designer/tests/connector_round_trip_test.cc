// Round trips of connector texts: every fixture of fixtures/connectors (written in the forms
// the writer produces) reads into the model and writes back byte for byte; the model and
// dvcgi's scanner find the same statements in it (fixtures/connectors/expected.txt); models
// built in the designer write texts that read back to the same text; and lines the model
// cannot represent keep the connector text only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cgi/connector_text/connector_heads.h"
#include "cgi/connector_text/connector_keywords.h"
#include "cgi/connector_text/connector_lines.h"
#include "designer/connector.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "designer_test_support.h"

namespace dv {
namespace {

std::string FixturePath(const std::string& name) {
  const char* source = std::getenv("DV_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/designer/tests/fixtures/connectors/" +
         name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsConnectorSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsConnectorSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  ConnectorLineCursor cursor(text, 1);
  ConnectorTextLine line;
  while (cursor.Next(&line)) lines.emplace_back(line.text);
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The statements as the model holds them.
std::vector<std::string> ModelStatements(const Connector& connector) {
  std::vector<std::string> out;
  if (connector.template_name()) out.push_back("template " + *connector.template_name());
  if (connector.error_template()) out.push_back("errortemplate " + *connector.error_template());
  for (int i = 0; i < connector.required_values().Count(); ++i) {
    const RequiredValueEntry* entry = connector.required_values().At(i);
    out.push_back("required " + entry->name + " " + entry->CountText());
  }
  if (connector.run_program()) out.push_back("runprogram " + *connector.run_program());
  static const char* kTransactions[] = {"", "start", "commit", "rollback"};
  for (int i = 0; i < connector.components().Count(); ++i) {
    const ConnectorComponent* component = connector.components().At(i);
    switch (component->Kind()) {
      case ComponentKind::kSqlStatement: {
        const auto* sql = static_cast<const SQLStatementComponent*>(component);
        out.push_back("sql " + sql->result_name.value_or("") + "|" + sql->range_start.value_or("") +
                      "|" + sql->range_count.value_or("") + "|" + sql->date_attribute.value_or("") +
                      "|" + sql->time_attribute.value_or(""));
        for (const std::string& line : Lines(sql->text.value_or(""))) {
          out.push_back("+ " + Trimmed(line));
        }
        break;
      }
      case ComponentKind::kProgram: {
        const auto* program = static_cast<const ProgramComponent*>(component);
        out.push_back("program " + program->project.value_or(""));
        for (const std::string& line : Lines(program->body.value_or(""))) {
          if (!IsBlankLine(line) && !IsCommentLine(line)) out.push_back("| " + Trimmed(line));
        }
        out.push_back("end");
        break;
      }
      case ComponentKind::kGetVariable: {
        const auto* get = static_cast<const GetVariableComponent*>(component);
        out.push_back("getvariable " + get->template_variable.value_or("") + " " +
                      get->project_variable.value_or(""));
        break;
      }
      case ComponentKind::kSetVariable:
      case ComponentKind::kDeclareVariable: {
        const auto* assignment = static_cast<const AssignmentComponent*>(component);
        out.push_back(
            std::string(component->Kind() == ComponentKind::kSetVariable ? "setvariable "
                                                                         : "declarevariable ") +
            assignment->name.value_or("") + " := " + Trimmed(assignment->value.value_or("")));
        break;
      }
      case ComponentKind::kTransaction:
        out.push_back(
            std::string("transaction ") +
            kTransactions[static_cast<const TransactionComponent*>(component)->operation]);
        break;
      case ComponentKind::kComment:
        break;
    }
  }
  return out;
}

// The statements as dvcgi reads them: comment and blank lines dropped, every line trimmed,
// each keyword line parsed by the scanner, "+" lines and program lines read as its blocks do.
std::vector<std::string> ScannerStatements(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string line : Lines(text)) {
    if (IsCommentLine(line) || IsBlankLine(line)) continue;
    TrimLineWhitespace(&line);
    lines.push_back(line);
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const ConnectorKeywordSpelling* keyword = FindStatementKeyword(line, nullptr);
    if (keyword == nullptr) {
      out.push_back("UNKNOWN " + line);
      continue;
    }
    std::string_view name;
    switch (keyword->keyword) {
      case ConnectorKeyword::kTemplate:
      case ConnectorKeyword::kErrorTemplate:
        if (ParseObjectNameLine(line, keyword->keyword, &name) != 0) return {"ERROR " + line};
        out.push_back(
            (keyword->keyword == ConnectorKeyword::kTemplate ? "template " : "errortemplate ") +
            std::string(name));
        break;
      case ConnectorKeyword::kRequiredValues: {
        std::vector<RequiredValueHead> entries;
        if (ParseRequiredValuesLine(line, &entries) != 0) return {"ERROR " + line};
        for (const auto& entry : entries) {
          out.push_back("required " + std::string(entry.name) + " " + std::to_string(entry.count));
        }
        break;
      }
      case ConnectorKeyword::kRunProgram:
        if (ParseRunProgramLine(line, &name) != 0) return {"ERROR " + line};
        out.push_back("runprogram " + std::string(name));
        break;
      case ConnectorKeyword::kSqlStatement: {
        SqlStatementHead head;
        if (ParseSqlStatementHeadLine(line, &head) != 0) return {"ERROR " + line};
        out.push_back("sql " + std::string(head.name) + "|" + std::string(head.offset_text) + "|" +
                      std::string(head.count_text) + "|" + std::string(head.first_attribute) + "|" +
                      std::string(head.second_attribute));
        while (i + 1 < lines.size() && lines[i + 1][0] == '+') {
          out.push_back("+ " + Trimmed(std::string_view(lines[++i]).substr(1)));
        }
        break;
      }
      case ConnectorKeyword::kProgram: {
        std::string_view project;
        if (ParseProgramHeadLine(line, &project) != 0) return {"ERROR " + line};
        out.push_back("program " + std::string(project));
        while (++i < lines.size() &&
               !StartsWithAnySpelling(lines[i], ConnectorKeyword::kEndProgram, nullptr)) {
          out.push_back("| " + Trimmed(lines[i]));
        }
        out.push_back("end");
        break;
      }
      case ConnectorKeyword::kGetVariable: {
        GetVariableHead head;
        if (ParseGetVariableLine(line, &head) != 0) return {"ERROR " + line};
        out.push_back("getvariable " + std::string(head.variable) + " " +
                      std::string(head.program_variable));
        break;
      }
      case ConnectorKeyword::kSetVariable: {
        SetVariableHead head;
        if (ParseSetVariableLine(line, &head) != 0) return {"ERROR " + line};
        out.push_back("setvariable " + std::string(head.variable) +
                      " := " + Trimmed(head.expression));
        break;
      }
      case ConnectorKeyword::kDeclareVariable: {
        DeclareVariableHead head;
        if (ParseDeclareVariableLine(line, &head) != 0) return {"ERROR " + line};
        out.push_back("declarevariable " + std::string(head.variable) +
                      " := " + Trimmed(head.expression));
        break;
      }
      case ConnectorKeyword::kStartTransaction:
        out.push_back("transaction start");
        break;
      case ConnectorKeyword::kCommit:
        out.push_back("transaction commit");
        break;
      case ConnectorKeyword::kRollBack:
        out.push_back("transaction rollback");
        break;
      default:
        out.push_back("OTHER " + line);
    }
  }
  return out;
}

std::map<std::string, std::vector<std::string>> ExpectedStatements() {
  std::map<std::string, std::vector<std::string>> expected;
  std::stringstream lines(ReadFile(FixturePath("expected.txt")));
  std::string line;
  std::string current;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      current = line.substr(1, line.size() - 2);
      expected[current];
      continue;
    }
    expected[current].push_back(line);
  }
  return expected;
}

TEST(ConnectorRoundTripTest, FixturesReadAndWriteBackByteForByte) {
  auto expected = ExpectedStatements();
  ASSERT_EQ(expected.size(), 3u);
  for (const auto& [file, statements] : expected) {
    std::string text = ReadFile(FixturePath(file));
    ASSERT_FALSE(text.empty()) << file;
    Connector connector;
    ASSERT_EQ(connector.Load(nullptr, nullptr, nullptr, file.c_str(), text.c_str(), 1), 1) << file;
    EXPECT_EQ(connector.GetState(), kConnectorParsed) << file;
    EXPECT_EQ(dvtest::TakeText(connector.WriteText()), text) << file;
    EXPECT_EQ(ModelStatements(connector), statements) << file;
    EXPECT_EQ(ScannerStatements(text), statements) << file;
  }
}

// Models as the designer's dialogs make them: the writer's text reads back to a model that
// writes the same text again.
TEST(ConnectorRoundTripTest, DesignedModelsRoundTrip) {
  Connector designed;
  designed.Load(nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  designed.template_name() = "page";
  designed.required_values().Add(new RequiredValueEntry("a", 1));
  designed.required_values().Add(new RequiredValueEntry("b", 3));
  designed.components().Add(new CommentComponent(std::string("first\rsecond\nthird\r\n  fourth")));
  auto* sql = new SQLStatementComponent();
  sql->result_name = "s";
  sql->range_start = "10";
  sql->range_count = "5";
  sql->text = "SELECT a\r  FROM t\nWHERE x = 1\r\n\r\nORDER BY a";
  designed.components().Add(sql);
  auto* insert = new SQLStatementComponent();
  insert->result_name = "i";
  insert->date_attribute = "D";
  insert->time_attribute = "T";
  insert->text = "INSERT INTO t VALUES (1)\n";
  designed.components().Add(insert);
  designed.components().Add(new ProgramComponent(std::string("p q"), std::string("a;\r\n  b;")));
  designed.components().Add(new GetVariableComponent(std::string("al"), std::string("v")));
  designed.components().Add(new AssignmentComponent(ComponentKind::kSetVariable, std::string("x"),
                                                    std::string("x + 1  ")));
  designed.components().Add(new TransactionComponent(2));
  designed.sample_values().Add(new SampleValue(std::string("a"), std::string("1=2")));
  std::string text = dvtest::TakeText(designed.WriteText());
  EXPECT_EQ(text,
            "Template: `page`.htd\r\n"
            "RequiredValues: a b[3] \r\n"
            "; first\r\n; second\r\n; third\r\n;   fourth\r\n"
            "SQLStatement: s[10+5]\r\n+ SELECT a\r\n+   FROM t\r\n+ WHERE x = 1\r\n+ \r\n"
            "+ ORDER BY a\r\n"
            "SQLStatement: i(`D`,`T`)\r\n+ INSERT INTO t VALUES (1)\r\n"
            "Program: `p q`\r\na;\r\n  b;\r\nEnd;\r\n"
            "GetVariable: al:=`v`\r\n"
            "SetVariable: x:=x + 1  \r\n"
            "Commit;\r\n"
            ";var a=1=2\r\n");
  Connector read;
  ASSERT_EQ(read.Load(nullptr, nullptr, nullptr, nullptr, text.c_str(), 1), 1);
  EXPECT_EQ(dvtest::TakeText(read.WriteText()), text);
  // dvcgi's scanner finds in the written text what the designer put into the model.
  EXPECT_EQ(ScannerStatements(text), ModelStatements(designed));
  EXPECT_EQ(ModelStatements(read), ModelStatements(designed));
  EXPECT_EQ(read.components().Count(), 7);
  EXPECT_EQ(*static_cast<CommentComponent*>(read.components().At(0))->text,
            "first\r\nsecond\r\nthird\r\n  fourth");
  EXPECT_EQ(*static_cast<SQLStatementComponent*>(read.components().At(1))->text,
            "SELECT a\n  FROM t\nWHERE x = 1\n\nORDER BY a\n");
  EXPECT_EQ(*static_cast<ProgramComponent*>(read.components().At(3))->body, "a;\r\n  b;");
  EXPECT_EQ(*static_cast<AssignmentComponent*>(read.components().At(5))->value, "x + 1  ");
}

TEST(ConnectorRoundTripTest, LinesTheModelCannotHoldKeepTheTextOnly) {
  const char* kTextOnly[] = {
      "SQLStatement: s\r\n+ SELECT 1\r\nMaxRecords: 20\r\n",
      "Location: 'http://x/'\r\n",
      "Set-cookie: id = 1\r\n",
      "Content-type: 'text/plain'\r\n",
      "  SQLStatement: indented\r\n",
      "#if x > 1\r\nSQLStatement: a\r\n#endif\r\n",
      "SQLStatement: a\r\n; comment\r\n+ SELECT 1\r\n",
      "DeclareVariable: x : integer = 5\r\n",
      "GetVariable: a.b:=`v`\r\n",
      "Template:\r\n",
      "Program:\r\nx;\r\n",  // no end line
      "Program:\r\n#if a\r\nEnd;\r\n",
      "SQLStatement: a(`x`, \r\n",
      "SQLStatement: s\r\nRunProgram: `late`\r\n",  // the program would run before s
      "RunProgram: `a`\r\nRunProgram: `b`\r\n",
      "unknown statement\r\n",
      "end\r\n",
      "SetVariable: x:=\r\n",
  };
  for (const char* text : kTextOnly) {
    Connector connector;
    EXPECT_EQ(connector.Load(nullptr, nullptr, nullptr, nullptr, text, 1), 0) << text;
    EXPECT_EQ(connector.GetState(), kConnectorTextOnly) << text;
    EXPECT_EQ(connector.components().Count(), 0) << text;
    EXPECT_EQ(dvtest::TakeText(connector.WriteText()), text) << text;
  }
}

TEST(ConnectorRoundTripTest, ReaderDetails) {
  // A Program body ends only at "end" or "endprogram" as a whole word.
  Connector program;
  ASSERT_EQ(program.Load(nullptr, nullptr, nullptr, nullptr,
                         "BeginProgram: p\nEndOfLoop := 1;\nCommit;\nendprogram\nCommit;\n", 1),
            1);
  ASSERT_EQ(program.components().Count(), 2);
  EXPECT_EQ(*static_cast<ProgramComponent*>(program.components().At(0))->body,
            "EndOfLoop := 1;\nCommit;");
  EXPECT_EQ(program.components().At(1)->Kind(), ComponentKind::kTransaction);
  // Lone CR line ends, blank lines, EndSQL and the required value counts.
  Connector lines;
  ASSERT_EQ(lines.Load(nullptr, nullptr, nullptr, nullptr,
                       "RequiredValues: a b[2] c[0]\r\rSQLStatement: x\r+ SELECT 1\r\r+ FROM t\r"
                       "EndSQL\r   \rCommit;",
                       1),
            1);
  ASSERT_EQ(lines.required_values().Count(), 3);
  EXPECT_EQ(lines.required_values().At(1)->count, 2u);
  EXPECT_EQ(lines.required_values().At(2)->count, 1u);
  ASSERT_EQ(lines.components().Count(), 2);
  EXPECT_EQ(*static_cast<SQLStatementComponent*>(lines.components().At(0))->text,
            "SELECT 1\nFROM t\n");
  EXPECT_EQ(
      dvtest::TakeText(lines.WriteText()),
      "RequiredValues: a b[2] c \r\nSQLStatement: x\r\n+ SELECT 1\r\n+ FROM t\r\nCommit;\r\n");
  // Sample values and comment runs.
  Connector samples;
  ASSERT_EQ(samples.Load(nullptr, nullptr, nullptr, nullptr,
                         "; one\n;var a=x y\n// two\n;varnish=1\n\n; three\n", 1),
            1);
  ASSERT_EQ(samples.sample_values().Count(), 1);
  EXPECT_EQ(*samples.sample_values().At(0)->value, "x y");
  ASSERT_EQ(samples.components().Count(), 2);
  EXPECT_EQ(*static_cast<CommentComponent*>(samples.components().At(0))->text,
            "one\r\ntwo\r\nvarnish=1");
}

TEST(ConnectorRoundTripTest, TemplatesCarryTheirConnectorBlocks) {
  const char* kTemplate =
      "<html><!-- <%dvc%>Location: 'x'<%/dvc%> -->\r\n"
      "<%dvc%>\r\nTemplate: `a`.htd\r\n<%/dvc%>\r\n<body>\r\n"
      "<% dvc %>SQLStatement: s\r\n+ SELECT 1\r\n<%/dvc%></body>";
  Connector connector;
  ASSERT_EQ(connector.Load(nullptr, nullptr, nullptr, nullptr, kTemplate, 2), 1);
  EXPECT_EQ(connector.IsStandAlone(), 0);
  EXPECT_EQ(*connector.template_name(), "a");
  EXPECT_EQ(connector.components().Count(), 1);
  Connector empty;
  ASSERT_EQ(empty.Load(nullptr, nullptr, nullptr, nullptr, "<html>no block</html>", 2), 1);
  EXPECT_EQ(empty.GetState(), kConnectorParsed);
  EXPECT_EQ(empty.components().Count(), 0);
}

}  // namespace
}  // namespace dv
