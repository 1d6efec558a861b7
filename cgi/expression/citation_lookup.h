// The lookup rules of template citations and EXISTS: name.attribute in the SQL results,
// plain names in the open detail frames, the variables and the statements' row counts,
// with value indexes, "#" and the sign.
#pragma once

#include <cstdint>

#include "cgi/run/citation_sources.h"
#include "cgi/values/select_result.h"
#include "cgi/values/sql_statement_result.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class ExistsNode;
class Variable;
class VariableRefNode;
class VariableSet;

// The pseudo-attributes of a SELECT answer: its rows read, its total count, its offset.
bool IsPseudoAttribute(const char* name);

// The first SQL result named `name` (without regard to case; null counts as empty) of any
// kind, or only of kind SELECT with `select_only`; null when there is none.
SqlStatementResult* FindSqlResult(SqlResultArray* results, const char* name, bool select_only);

// Resolves a citation into a new Variable (the caller owns it) and its origin:
// - name.attribute: the first SQL result of that name (error 77 when none, 78 when it is no
//   SELECT); CurrentRecord, TotalCount and Offset give its rows read, total and offset;
//   any other attribute its value in row 0 or in row name[r] (error 75 outside the rows,
//   77 for an unknown attribute);
// - a plain name: CurrentRecord (the innermost frame's row + 1), TotalCount and Offset of
//   the innermost open detail frame, or an attribute of the frames' current rows from the
//   innermost outwards; then the variable of the set; then the row count of the SELECT of
//   that name (error 76 for another statement); else error 77;
// - then the value index (0 to count - 1, else error 75; an index not of an integer kind is
//   error 74), "#" (the number of values, 1 with an index), the value alone, and the minus
//   (error 72 for a value that has no sign).
// Origins: 3 a variable of the set; 2 name.attribute and a row count; 0 the detail frames.
int ResolveCitation(const CitationSources& sources, const VariableRefNode& reference,
                    Variable** out, int* origin);

// The borrowed variable of a plain citation, when ResolveCitation would answer a copy of
// its first value (see CitationResolver::Borrow); null otherwise. Reports nothing.
Variable* BorrowCitation(const CitationSources& sources, const VariableRefNode& reference);

// EXISTS: the same lookup (a plain name only in the frames and the variables) giving a
// Boolean named "exists": FALSE with status 2 for anything missing or an index out of
// range, TRUE otherwise (status 3 for a variable of the set). Index kind errors (74) and an
// attribute of a statement that is no SELECT (78) still fail.
[[nodiscard]] int ResolveExists(const CitationSources& sources, const ExistsNode& reference,
                                Variable** out, int* status);

}  // namespace dv
