// The blocks of the connector run: #if selection, Program blocks, SQLStatement blocks and
// their #ifexists parts.
#include <memory>

#include "cgi/connector/citation_context.h"
#include "cgi/connector/connector_engine_limits.h"
#include "cgi/connector/connector_line.h"
#include "cgi/connector/connector_run.h"
#include "cgi/connector/program_statements.h"
#include "cgi/connector/sql_statement.h"
#include "cgi/connector_text/connector_heads.h"
#include "cgi/connector_text/connector_text_limits.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/variable.h"
#include "dvkernel.h"

namespace dv {
namespace {

bool Is(const ConnectorLine& line, ConnectorKeyword keyword) {
  size_t length = 0;
  return StartsWithAnySpelling(line.text(), keyword, &length);
}

// The text of a "+" line after the "+" and the white space behind it.
std::string_view PlusLineText(const std::string& text) {
  size_t pos = 1;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) {
    ++pos;
  }
  return std::string_view(text).substr(pos);
}

// True when a line of a Program block is one of the connector's own lines there, whose
// citations stand in an expression or in nothing: #if and its branches, and the block's end.
bool IsProgramBlockDirective(const ConnectorLine& line) {
  for (ConnectorKeyword keyword : {ConnectorKeyword::kIf, ConnectorKeyword::kElseIf,
                                   ConnectorKeyword::kElse, ConnectorKeyword::kEndIf,
                                   ConnectorKeyword::kEndProgram}) {
    if (Is(line, keyword)) return true;
  }
  return false;
}

}  // namespace

int ConnectorRun::EvaluateIfCondition(const ConnectorLine& line, bool* result) {
  *result = false;
  std::string_view condition;
  if (!IfConditionText(line.text(), &condition)) return 0;
  Variable* value = nullptr;
  if (!EvaluateExpressionText(condition, line.number(), &value)) return 0;
  std::unique_ptr<Variable> owned(value);
  if (owned->value().kind() != ValueKind::kBoolean) {
    errors_->ReportConnectorIfNotBoolean(line.number());
    return 0;
  }
  *result = !owned->value().IsNull() && owned->value().GetBoolean() == 1;
  return 1;
}

int ConnectorRun::ResolveIfBlock(size_t index) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  bool condition = false;
  if (!EvaluateIfCondition(*lines_[index], &condition)) return 0;
  size_t chosen_start = condition ? index + 1 : kNone;
  size_t chosen_end = kNone;
  size_t end = kNone;
  int depth = 1;
  for (size_t j = index + 1; j < lines_.size(); ++j) {
    const ConnectorLine& line = *lines_[j];
    if (Is(line, ConnectorKeyword::kEndIf)) {
      if (--depth == 0) {
        end = j;
        break;
      }
      continue;
    }
    if (Is(line, ConnectorKeyword::kIfExists) || Is(line, ConnectorKeyword::kIf)) {
      ++depth;
      continue;
    }
    if (depth != 1) continue;
    bool open = chosen_start != kNone && chosen_end == kNone;
    if (Is(line, ConnectorKeyword::kElse)) {
      if (open) {
        chosen_end = j;
      } else if (chosen_start == kNone) {
        chosen_start = j + 1;
      }
    } else if (Is(line, ConnectorKeyword::kElseIf)) {
      if (open) {
        chosen_end = j;
      } else if (chosen_start == kNone) {
        // Conditions after a chosen branch are never evaluated.
        bool taken = false;
        if (!EvaluateIfCondition(line, &taken)) return 0;
        if (taken) chosen_start = j + 1;
      }
    }
  }
  if (end == kNone) {
    errors_->ReportUnendedConnectorIf(lines_[index]->number());
    return 0;
  }
  if (chosen_start != kNone && chosen_end == kNone) chosen_end = end;
  auto at = [this](size_t i) { return lines_.begin() + static_cast<long>(i); };
  if (chosen_start != kNone && chosen_end > chosen_start) {
    lines_.erase(at(chosen_end), at(end + 1));
    lines_.erase(at(index), at(chosen_start));
  } else {
    lines_.erase(at(index), at(end + 1));
  }
  return 1;
}

int ConnectorRun::ReadProgramBlock(size_t index) {
  const ConnectorLine& head_line = *lines_[index];
  std::string_view project;
  int code = ParseProgramHeadLine(head_line.text(), &project);
  if (code != kConnectorLineOk) {
    if (code == kConnectorUnknownStatement) {
      errors_->ReportUnknownConnectorStatement(head_line.number());
    } else {
      errors_->ReportWrongLineFormat(head_line.number());
    }
    return 0;
  }
  auto statement = std::make_unique<ProgramStatement>(
      head_line.number(), project.empty() ? std::string() : NormalizedIdentifier(project));
  // The block's lines reach the program language joined by blanks, as one text.
  CitationContext program(CitationLanguage::kProgram);
  size_t j = index + 1;
  while (j < lines_.size()) {
    ConnectorLine& line = *lines_[j];
    if (line.IsBlank() || line.IsComment()) {
      ++j;
      continue;
    }
    bool directive = IsProgramBlockDirective(line);
    if (!directive) program.Feed(" ");
    if (!line.SubstituteCitations(variables_, errors_, directive ? nullptr : &program)) return 0;
    if (Is(line, ConnectorKeyword::kEndProgram)) {
      AppendStatement(std::move(statement));
      return static_cast<int>(j - index + 1);
    }
    if (Is(line, ConnectorKeyword::kIf)) {
      if (!ResolveIfBlock(j)) return 0;
      continue;
    }
    statement->AddLine(line.text(), line.number());
    ++j;
  }
  errors_->ReportUnendedBlock(lines_[index]->number());
  return 0;
}

ConnectorRun::PieceLine ConnectorRun::ReadPieceLine(size_t* index, SqlPieceArray* pieces,
                                                    int ifexists_depth, CitationContext* sql) {
  ConnectorLine& line = *lines_[*index];
  if (line.IsBlank() || line.IsComment()) {
    ++*index;
    return PieceLine::kTaken;
  }
  // A "+" line's text joins the statement after one blank, as the kernel receives it; any
  // other line is a line of its own.
  bool piece_text = !line.text().empty() && line.text()[0] == '+';
  if (piece_text) sql->Feed(" ");
  if (!line.SubstituteCitations(variables_, errors_, piece_text ? sql : nullptr, 1)) {
    return PieceLine::kFailed;
  }
  if (!line.text().empty() && line.text()[0] == '+') {
    auto text = std::make_unique<SqlTextPiece>(line.number(),
                                               std::string(PlusLineText(line.text())).c_str());
    if (!text->ok()) {
      errors_->ReportOutOfMemory();
      return PieceLine::kFailed;
    }
    pieces->Add(text.release());
    ++*index;
    return PieceLine::kTaken;
  }
  if (Is(line, ConnectorKeyword::kIfExists)) {
    std::unique_ptr<IfExistsPiece> nested;
    int consumed = ReadIfExistsBlock(*index, &nested, ifexists_depth, sql);
    if (consumed <= 0) return PieceLine::kFailed;
    pieces->Add(nested.release());
    *index += static_cast<size_t>(consumed);
    return PieceLine::kTaken;
  }
  if (Is(line, ConnectorKeyword::kIf)) {
    // The chosen branch's lines stay in place and are read next.
    return ResolveIfBlock(*index) ? PieceLine::kTaken : PieceLine::kFailed;
  }
  return PieceLine::kOther;
}

int ConnectorRun::ReadSqlStatementBlock(size_t index) {
  const ConnectorLine& head_line = *lines_[index];
  SqlStatementHead head;
  int code = ParseSqlStatementHeadLine(head_line.text(), &head);
  if (code != kConnectorLineOk) {
    if (code == kConnectorUnknownStatement) {
      errors_->ReportUnknownConnectorStatement(head_line.number());
    } else {
      errors_->ReportWrongLineFormat(head_line.number());
    }
    return 0;
  }
  auto normalized = [](std::string_view text) {
    return text.empty() ? std::string() : NormalizedIdentifier(text);
  };
  uint32_t offset = head.offset < 0 ? 0 : static_cast<uint32_t>(head.offset);
  uint32_t count =
      head.count == kSqlRangeAllRecords ? 0xFFFFFFFFu : static_cast<uint32_t>(head.count);
  auto statement = std::make_unique<SqlStatement>(head_line.number(), normalized(head.name),
                                                  normalized(head.first_attribute),
                                                  normalized(head.second_attribute), offset, count);
  CitationContext sql(CitationLanguage::kSql);
  size_t j = index + 1;
  while (j < lines_.size()) {
    PieceLine read = ReadPieceLine(&j, statement->pieces(), 1, &sql);
    if (read == PieceLine::kFailed) return 0;
    if (read == PieceLine::kTaken) continue;
    // The line is substituted already; the statement loop reads it next unless it ends
    // the block.
    if (Is(*lines_[j], ConnectorKeyword::kEndSqlStatement)) ++j;
    break;
  }
  AppendStatement(std::move(statement));
  return static_cast<int>(j - index);
}

int ConnectorRun::ReadIfExistsBlock(size_t index, std::unique_ptr<IfExistsPiece>* out, int depth,
                                    CitationContext* sql) {
  // Nested blocks are read, run and freed by recursion: their depth is bounded.
  if (depth > kIfExistsNestingMax) {
    errors_->ReportWrongLineFormat(lines_[index]->number());
    return 0;
  }
  auto piece = std::make_unique<IfExistsPiece>(lines_[index]->number());
  SqlPieceArray* parts[3] = {piece->condition(), piece->then_part(), piece->else_part()};
  // The condition is a SELECT of its own; either part continues the statement from here.
  CitationContext contexts[3] = {CitationContext(CitationLanguage::kSql), *sql, *sql};
  int part = 0;
  size_t j = index + 1;
  while (j < lines_.size()) {
    PieceLine read = ReadPieceLine(&j, parts[part], depth + 1, &contexts[part]);
    if (read == PieceLine::kFailed) return 0;
    if (read == PieceLine::kTaken) continue;
    ConnectorLine& line = *lines_[j];
    if (Is(line, ConnectorKeyword::kThen)) {
      if (part != 0) {
        errors_->ReportUnexpectedThen(line.number());
        return 0;
      }
      part = 1;
      ++j;
    } else if (Is(line, ConnectorKeyword::kElse)) {
      if (part == 2) {
        errors_->ReportUnexpectedConnectorElse(line.number());
        return 0;
      }
      part = 2;
      ++j;
    } else if (Is(line, ConnectorKeyword::kEndIf)) {
      if (part == 0) {
        errors_->ReportUnexpectedThen(line.number());
        return 0;
      }
      // The text after the block goes on from the end of whichever part is chosen: both
      // must end at the same kind of place (an empty part ends where the block began).
      if (!contexts[1].SamePlace(contexts[2])) {
        errors_->ReportInvalidSqlStatementBlock(lines_[index]->number());
        return 0;
      }
      *sql = contexts[1];
      *out = std::move(piece);
      return static_cast<int>(j - index + 1);
    } else {
      errors_->ReportWrongLineFormat(line.number());
      return 0;
    }
  }
  errors_->ReportWrongLineFormat(lines_[index]->number());
  return 0;
}

}  // namespace dv
