// The connector's reader: the connector text is extracted from the source (a connector
// object, or the connector blocks of a template) and read into components, required values,
// sample values, templates and run program.
//
// Lines and statements are recognised by the connector scanner that dvcgi uses
// (cgi/connector), so the model holds exactly what dvcgi would run. Any non-blank line the
// model cannot represent makes the connector text only: it is then edited and stored as
// plain text, and a save from the designer never drops a statement.
#include <new>
#include <string_view>
#include <vector>

#include "cgi/connector_text/connector_blocks.h"
#include "cgi/connector_text/connector_heads.h"
#include "cgi/connector_text/connector_keywords.h"
#include "cgi/connector_text/connector_lines.h"
#include "cgi/connector_text/connector_names.h"
#include "common/letters.h"
#include "designer/connector.h"
#include "designer/designer_limits.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "dvkernel.h"

namespace dv {
namespace {

struct ReaderLine {
  std::string_view text;
  size_t offset = 0;            // where the line starts in the connector text
  bool has_terminator = false;  // a CR, LF or CR LF followed it
};

std::vector<ReaderLine> SplitLines(std::string_view text) {
  std::vector<ReaderLine> lines;
  ConnectorLineCursor cursor(text, 1);
  ConnectorTextLine line;
  while (cursor.Next(&line)) {
    ReaderLine entry;
    entry.text = line.text;
    entry.offset = static_cast<size_t>(line.text.data() - text.data());
    entry.has_terminator = entry.offset + line.text.size() < text.size();
    lines.push_back(entry);
  }
  // The empty line behind a final terminator holds nothing to read.
  if (!lines.empty() && lines.back().text.empty() && !lines.back().has_terminator) {
    lines.pop_back();
  }
  return lines;
}

// The text behind a comment mark (";" or "//") and the one blank the writer puts behind it.
std::string_view CommentText(std::string_view line) {
  line.remove_prefix(line[0] == ';' ? 1 : 2);
  if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
  return line;
}

bool IsSampleBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v';
}

// ";var name=value": the sample value's name and value, or false for a comment line.
bool ReadSampleValue(std::string_view line, std::string_view* name, std::string_view* value) {
  if (PrefixLengthNoCase(line, ";var") != 4) return false;
  size_t pos = 4;
  if (pos >= line.size() || !IsSampleBlank(line[pos])) return false;
  while (pos < line.size() && IsSampleBlank(line[pos])) ++pos;
  if (!ReadDottedName(line, &pos, name) || pos >= line.size() || line[pos] != '=') return false;
  *value = line.substr(pos + 1);
  return true;
}

// Removes one line break (CR LF, CR or LF) from the end of `text`.
std::string_view WithoutLastBreak(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

class ConnectorReader {
 public:
  ConnectorReader(Connector& connector, std::string_view text)
      : connector_(connector), text_(text), lines_(SplitLines(text)) {}

  // 1 when every line was read into the model, 0 at the first line it cannot represent.
  int Read() {
    while (index_ < lines_.size()) {
      std::string_view line = lines_[index_].text;
      if (IsBlankLine(line)) {
        ++index_;
        continue;
      }
      bool read = IsCommentLine(line) ? ReadComments() : ReadStatement(line);
      if (!read) return 0;
    }
    return 1;
  }

 private:
  bool Add(ConnectorComponent* component) {
    if (component == nullptr) return false;
    if (connector_.components().Add(component) < 0) {
      delete component;
      return false;
    }
    return true;
  }

  bool ReadComments() {
    std::string joined;
    bool any_text = false;
    while (index_ < lines_.size() && IsCommentLine(lines_[index_].text)) {
      std::string_view line = lines_[index_++].text;
      std::string_view name;
      std::string_view value;
      if (ReadSampleValue(line, &name, &value)) {
        auto* sample = new (std::nothrow) SampleValue(std::string(name), std::string(value));
        if (sample == nullptr || connector_.sample_values().Add(sample) < 0) {
          delete sample;
          return false;
        }
        continue;
      }
      if (any_text) joined += "\r\n";
      joined += CommentText(line);
      any_text = true;
    }
    return !any_text || Add(new (std::nothrow) CommentComponent(joined));
  }

  bool ReadStatement(std::string_view line) {
    size_t length = 0;
    const ConnectorKeywordSpelling* keyword = FindStatementKeyword(line, &length);
    if (keyword == nullptr) return false;  // unknown statements, "+" lines, indented lines...
    switch (keyword->keyword) {
      case ConnectorKeyword::kRequiredValues:
        return ReadRequiredValues(line);
      case ConnectorKeyword::kTemplate:
      case ConnectorKeyword::kErrorTemplate:
        return ReadTemplate(line, keyword->keyword);
      case ConnectorKeyword::kRunProgram:
        return ReadRunProgram(line);
      case ConnectorKeyword::kSqlStatement:
        return ReadSqlStatement(line);
      case ConnectorKeyword::kProgram:
        return ReadProgram(line);
      case ConnectorKeyword::kGetVariable:
        return ReadGetVariable(line);
      case ConnectorKeyword::kSetVariable:
        return ReadSetVariable(line);
      case ConnectorKeyword::kDeclareVariable:
        return ReadDeclareVariable(line);
      case ConnectorKeyword::kStartTransaction:
        return ReadTransaction(1);
      case ConnectorKeyword::kCommit:
        return ReadTransaction(2);
      case ConnectorKeyword::kRollBack:
        return ReadTransaction(3);
      default:
        return false;  // MaxRecords, #if, Location, Set-cookie and the rest have no component
    }
  }

  bool ReadRequiredValues(std::string_view line) {
    std::vector<RequiredValueHead> entries;
    if (ParseRequiredValuesLine(line, &entries) != kConnectorLineOk) return false;
    for (const RequiredValueHead& entry : entries) {
      auto* value = new (std::nothrow) RequiredValueEntry(std::string(entry.name), entry.count);
      if (value == nullptr || connector_.required_values().Add(value) < 0) {
        delete value;
        return false;
      }
    }
    ++index_;
    return true;
  }

  bool ReadTemplate(std::string_view line, ConnectorKeyword keyword) {
    std::string_view name;
    if (ParseObjectNameLine(line, keyword, &name) != kConnectorLineOk) return false;
    (keyword == ConnectorKeyword::kTemplate ? connector_.template_name()
                                            : connector_.error_template()) = std::string(name);
    ++index_;
    return true;
  }

  // dvcgi runs the program when it reads the line; the model writes its RunProgram before
  // every statement, so it holds one only when no statement stands before it (comments may).
  bool ReadRunProgram(std::string_view line) {
    if (connector_.run_program()) return false;
    for (int i = 0; i < connector_.components().Count(); ++i) {
      if (connector_.components().At(i)->Kind() != ComponentKind::kComment) return false;
    }
    std::string_view program;
    if (ParseRunProgramLine(line, &program) != kConnectorLineOk) return false;
    connector_.run_program() = std::string(program);
    ++index_;
    return true;
  }

  bool ReadSqlStatement(std::string_view line) {
    SqlStatementHead head;
    if (ParseSqlStatementHeadLine(line, &head) != kConnectorLineOk) return false;
    auto* sql = new (std::nothrow) SQLStatementComponent();
    if (sql == nullptr) return false;
    if (!head.name.empty()) sql->result_name = std::string(head.name);
    if (head.has_range) {
      sql->range_start = std::string(head.offset_text);
      if (head.has_count) sql->range_count = std::string(head.count_text);
    }
    if (head.has_attributes) {
      sql->date_attribute = std::string(head.first_attribute);
      sql->time_attribute = std::string(head.second_attribute);
    }
    ++index_;
    std::string text;
    bool any_line = false;
    while (index_ < lines_.size()) {
      const ReaderLine& next = lines_[index_];
      if (IsBlankLine(next.text)) {
        ++index_;
        continue;
      }
      if (next.text[0] == '+') {
        std::string_view piece = next.text.substr(1);
        if (!piece.empty() && piece[0] == ' ') piece.remove_prefix(1);
        text += piece;
        if (next.has_terminator) text += '\n';
        any_line = true;
        ++index_;
        continue;
      }
      if (StartsWithAnySpelling(next.text, ConnectorKeyword::kEndSqlStatement, nullptr)) ++index_;
      break;
    }
    if (any_line) sql->text = text;
    return Add(sql);
  }

  bool ReadProgram(std::string_view line) {
    std::string_view project;
    if (ParseProgramHeadLine(line, &project) != kConnectorLineOk) return false;
    size_t end = index_ + 1;
    while (end < lines_.size()) {
      std::string_view body_line = lines_[end].text;
      if (StartsWithAnySpelling(body_line, ConnectorKeyword::kEndProgram, nullptr)) break;
      if (!body_line.empty() && body_line[0] == '#') return false;  // resolved by dvcgi
      ++end;
    }
    if (end >= lines_.size()) return false;  // no end line: dvcgi refuses the block
    OptionalText body;
    size_t body_start = index_ + 1 < lines_.size() ? lines_[index_ + 1].offset : text_.size();
    size_t body_end = lines_[end].offset;
    if (body_end > body_start) {
      body = std::string(WithoutLastBreak(text_.substr(body_start, body_end - body_start)));
    }
    OptionalText project_name;
    if (!project.empty()) project_name = std::string(project);
    if (!Add(new (std::nothrow) ProgramComponent(project_name, body))) return false;
    index_ = end + 1;
    return true;
  }

  bool ReadGetVariable(std::string_view line) {
    GetVariableHead head;
    if (ParseGetVariableLine(line, &head) != kConnectorLineOk) return false;
    ++index_;
    return Add(new (std::nothrow) GetVariableComponent(std::string(head.variable),
                                                       std::string(head.program_variable)));
  }

  bool ReadSetVariable(std::string_view line) {
    SetVariableHead head;
    if (ParseSetVariableLine(line, &head) != kConnectorLineOk) return false;
    ++index_;
    return Add(new (std::nothrow) AssignmentComponent(
        ComponentKind::kSetVariable, std::string(head.variable), std::string(head.expression)));
  }

  // The model holds a declaration with an initial value and no type.
  bool ReadDeclareVariable(std::string_view line) {
    DeclareVariableHead head;
    if (ParseDeclareVariableLine(line, &head) != kConnectorLineOk) return false;
    if (!head.type_name.empty() || !head.has_expression) return false;
    ++index_;
    return Add(new (std::nothrow) AssignmentComponent(
        ComponentKind::kDeclareVariable, std::string(head.variable), std::string(head.expression)));
  }

  bool ReadTransaction(int operation) {
    ++index_;
    return Add(new (std::nothrow) TransactionComponent(operation));
  }

  Connector& connector_;
  std::string_view text_;
  std::vector<ReaderLine> lines_;
  size_t index_ = 0;
};

}  // namespace

void Connector::ExtractConnectorText() {
  ClearModel();
  connector_text_.clear();
  if (source_text_ == nullptr) return;
  std::string_view source(source_text_);
  if (source.size() >= kDefinitionHeaderLength &&
      DefinitionHeaderTest(source_text_, nullptr, 0) != 0) {
    source.remove_prefix(kDefinitionHeaderLength);
  }
  if (stand_alone_) {
    connector_text_.assign(source);
  } else {
    for (const ConnectorBlockSpan& block : FindConnectorBlocks(source)) {
      connector_text_.append(
          source.substr(block.content_start, block.content_end - block.content_start));
    }
  }
  size_t start = connector_text_.find_first_not_of("\r\n");
  connector_text_.erase(0, start == std::string::npos ? connector_text_.size() : start);
}

int Connector::Parse(bool reparse) {
  if (reparse) {
    ClearModel();
  } else {
    ExtractConnectorText();
  }
  if (connector_text_.empty()) return 1;
  ConnectorReader reader(*this, connector_text_);
  if (reader.Read() == 1) return 1;
  state_ = kConnectorTextOnly;
  return 0;
}

}  // namespace dv
