// Connector keywords: the one table of the DVC connector's statement words and block words,
// and the recognition of a keyword at the start of a line.
//
// dvcgi dispatches its statement loop over this table in its order; dvcedit's reader and the
// classification of WWW objects use the same table, so that the two sides never disagree
// about which line is which statement.
#pragma once

#include <cstddef>
#include <string_view>

namespace dv {

// Every word the connector text knows. Aliases share one value.
enum class ConnectorKeyword {
  kNone = 0,
  kMaxRecords,
  kTemplate,
  kErrorTemplate,
  kRequiredValues,
  kGetVariable,      // getvariable, getvar
  kDeclareVariable,  // declarevariable, declarevar
  kSetVariable,      // setvariable, setvar
  kProgram,          // beginprogram, program, begin
  kSqlStatement,
  kRunProgram,
  kStartTransaction,
  kCommit,
  kRollBack,
  kIf,
  kContentType,  // Content-type, ContentType
  kLocation,
  kSendFile,
  kError,
  kSetCookie,
  kIgnoreBlanks,
  kImportFile,
  kSendDiskFile,
  kRelogin,
  kHttpHeader,
  // Words that occur only inside blocks or in the preprocessor.
  kRepeat,
  kEndRepeat,
  kElseIf,
  kElse,
  kEndIf,
  kIfExists,
  kThen,
  kEndSqlStatement,  // EndSQLStatement, EndSQL
  kEndProgram,       // endprogram, end
};

// One spelling of a keyword, in the form the writers use (case does not matter).
struct ConnectorKeywordSpelling {
  const char* text;
  ConnectorKeyword keyword;
};

// The statement words in the order in which dvcgi's statement loop tests them (blank lines
// come first and are not words). A line that matches none of them is an unknown statement.
extern const ConnectorKeywordSpelling kStatementKeywords[];
extern const size_t kStatementKeywordCount;

// The block and preprocessor words ("#repeat", "#endrepeat", "#elseif", "#else", "#endif",
// "#ifexists", "#then", "EndSQLStatement", "EndSQL", "endprogram", "end").
extern const ConnectorKeywordSpelling kBlockKeywords[];
extern const size_t kBlockKeywordCount;

// True when `line` begins with `keyword`, compared without regard to case, and the character
// after it is not an ASCII letter, digit or "_" (the end of the line qualifies). So "#if"
// does not recognise "#ifexists" and "end" does not recognise "endprogram". False for an
// empty line or an empty keyword.
bool StartsWithKeyword(std::string_view line, std::string_view keyword);

// The first statement word of kStatementKeywords that `line` begins with (by
// StartsWithKeyword), or null. `*length` (when not null) receives the spelling's length.
const ConnectorKeywordSpelling* FindStatementKeyword(std::string_view line, size_t* length);

// The same over the block words.
const ConnectorKeywordSpelling* FindBlockKeyword(std::string_view line, size_t* length);

// True when `line` begins with any spelling of `keyword` (statement or block word).
// `*length` receives the length of the spelling that matched.
bool StartsWithAnySpelling(std::string_view line, ConnectorKeyword keyword, size_t* length);

}  // namespace dv
