// Reading the answer of a SELECT into a cursor's store: the columns' kinds from the
// catalogue (a table's column, a catalogue view's column, a predicate's Boolean), or, for
// other expressions, from the values once all are read.
#pragma once

#include <memory>
#include <vector>

#include "answer.h"
#include "engine.h"
#include "sql_translator.h"

namespace dv::kernel {

struct ConnectionState;

// The columns of a prepared SELECT as far as they are known before reading.
std::vector<AnswerColumn> DescribeColumns(ConnectionState* state, const EngineStatement& statement,
                                          const TranslatedStatement& translated);

// Steps the statement to its end and keeps every record, with room for `values` values of
// `bytes` bytes at first; 0 or the error (recorded).
int ReadAnswer(ConnectionState* state, EngineStatement& statement,
               const std::vector<AnswerColumn>& columns, size_t values, size_t bytes,
               std::unique_ptr<Answer>* out);

}  // namespace dv::kernel
