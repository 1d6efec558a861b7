// The pieces of a connector SQL statement's text and the composition of the text, with the
// #ifexists condition run through a cursor.
#include "cgi/connector/sql_pieces.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "cgi/connector/sql_cursor_reader.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "common/letters.h"
#include "common/text_helpers.h"
#include "dvkernel.h"

namespace dv {
namespace {

bool IsSqlSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Appends the composed `pieces` to `out`, each after one blank. 0 after the error was
// reported.
int AppendPieces(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                 const SqlPieceArray& pieces, std::string* out) {
  for (int i = 0; i < pieces.Count(); ++i) {
    const SqlPiece* piece = pieces.At(i);
    if (piece == nullptr) continue;
    out->push_back(' ');
    if (piece->Kind() == kSqlTextPieceKind) {
      out->append(static_cast<const SqlTextPiece*>(piece)->text());
      continue;
    }
    char* part = static_cast<const IfExistsPiece*>(piece)->ComposeText(log, errors, connection);
    if (part == nullptr) return 0;
    out->append(part);
    std::free(part);
  }
  return 1;
}

// A heap copy of `text`; null after error 57.
char* CopyOut(const std::string& text, ErrorRecord* errors) {
  char* copy = DuplicateString(text.c_str());
  if (copy == nullptr && errors != nullptr) errors->ReportOutOfMemory();
  return copy;
}

}  // namespace

SqlTextPiece::SqlTextPiece(int32_t line, const char* text)
    : SqlPiece(line), text_(DuplicateString(text != nullptr ? text : "")) {}

SqlTextPiece::~SqlTextPiece() {
  std::free(text_);
}

void SqlTextPiece::Dump(RequestLog* log) const {
  if (log != nullptr) log->InfoF("+ %s\n", text());
}

IfExistsPiece::IfExistsPiece(int32_t line) : SqlPiece(line) {}

void IfExistsPiece::Dump(RequestLog* log) const {
  if (log == nullptr) return;
  const struct {
    const char* head;
    const SqlPieceArray* part;
  } parts[] = {{"#ifexists\n", &condition_}, {"#then\n", &then_part_}, {"#else\n", &else_part_}};
  for (const auto& part : parts) {
    log->Info(part.head);
    for (int i = 0; i < part.part->Count(); ++i) {
      if (part.part->At(i) != nullptr) part.part->At(i)->Dump(log);
    }
  }
  log->Info("#endif\n");
}

char* IfExistsPiece::ComposeText(RequestLog* log, ErrorRecord* errors,
                                 KernelConnection connection) const {
  if (log != nullptr) log->InfoF("evaluating the #ifexists condition in line %d:\n", line());
  std::string condition;
  if (!AppendPieces(log, errors, connection, condition_, &condition)) return nullptr;
  size_t start = 0;
  while (start < condition.size() && IsSqlSpace(condition[start])) ++start;
  std::string_view head = std::string_view(condition).substr(start);
  if (head.size() < 6 || !EqualNoCase(head.substr(0, 6), "SELECT")) {
    if (errors != nullptr) errors->ReportIfexistsNotSelect(line(), condition.c_str());
    return nullptr;
  }
  DvNumber cursor = DV_NO_NUMBER;
  if (CursorOpen(connection, condition.c_str(), &cursor) != 0) {
    if (errors != nullptr) errors->ReportSqlServerError(connection);
    if (log != nullptr)
      log->ErrorF("Error occured during opening the cursor %s\n", condition.c_str());
    return nullptr;
  }
  CursorGuard guard(connection, cursor);
  uint32_t count = 0;
  if (RecordCountGet(connection, cursor, &count) != 0) {
    if (errors != nullptr) errors->ReportSqlServerError(connection);
    if (log != nullptr) {
      log->ErrorF("Error occured during retrieving the record count in the cursor %s\n",
                  condition.c_str());
    }
    return nullptr;
  }
  guard.Close();
  bool chosen = count > 0;
  if (log != nullptr) {
    log->InfoF(
        "\"%s\" result contains %d records, the statements in the \"%s\" section will be "
        "evaluated\n",
        condition.c_str(), static_cast<int>(count), chosen ? "then" : "else");
  }
  std::string text;
  if (!AppendPieces(log, errors, connection, chosen ? then_part_ : else_part_, &text)) {
    return nullptr;
  }
  return CopyOut(text, errors);
}

char* ComposeSqlText(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                     const SqlPieceArray& pieces) {
  std::string text;
  if (!AppendPieces(log, errors, connection, pieces, &text)) return nullptr;
  return CopyOut(text, errors);
}

}  // namespace dv
