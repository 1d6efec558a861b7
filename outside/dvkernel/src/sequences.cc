// Sequences on the catalogue: the object (category 20) and its row in dv_sequences. Without
// MINVALUE and MAXVALUE a sequence runs over the range of an Integer column; CYCLE starts
// over at the other bound. CACHE and ORDER are kept and change nothing: every value is
// taken in the connection's transaction.
#include "sequences.h"

#include <climits>

#include "catalogue.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_text.h"
#include "sql_session.h"
#include "sqlite3.h"

namespace dv::kernel {
namespace {

constexpr int64_t kLowest = -INT32_MAX;  // INT32_MIN is the Integer NONE
constexpr int64_t kHighest = INT32_MAX;

std::string SequenceName(ConnectionState* state, DvNumber number) {
  ObjectRow row;
  return LoadObject(state, number, &row) == 0 ? row.name : "number " + std::to_string(number);
}

}  // namespace

int CreateSequence(ConnectionState* state, const std::string& name, const SequenceOptions& options,
                   DvNumber* number) {
  int64_t minimum = options.minimum_given ? options.minimum : kLowest;
  int64_t maximum = options.maximum_given ? options.maximum : kHighest;
  int64_t start = options.start_given ? options.start : options.increment > 0 ? minimum : maximum;
  if (!options.start_given && !options.minimum_given && options.increment > 0) start = 1;
  if (!options.start_given && !options.maximum_given && options.increment < 0) start = -1;
  if (minimum > maximum || start < minimum || start > maximum || minimum < kLowest ||
      maximum > kHighest) {
    return Fail(state, kErrOutOfRange,
                "the sequence's START WITH, MINVALUE and MAXVALUE do not agree: " + name);
  }
  if (!IsValidObjectName(name)) return Fail(state, kErrInvalidName, "not a valid name: " + name);
  WriteScope scope(state);
  if (scope.begin_result() != SQLITE_OK) return CheckEngine(state, scope.begin_result());
  DvNumber created;
  if (int error = InsertObject(state, name, kDvCategorySequence, &created)) return error;
  Statement insert(state->db,
                   "INSERT INTO dv_sequences(number, start, increment, minimum, maximum, cycle,"
                   " cache, ordered) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  insert.Bind(1, created).Bind(2, start).Bind(3, options.increment).Bind(4, minimum);
  insert.Bind(5, maximum).Bind(6, options.cycle ? 1 : 0).Bind(7, options.cache);
  insert.Bind(8, options.order ? 1 : 0);
  int result = insert.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  if ((result = scope.Commit()) != SQLITE_OK) return CheckEngine(state, result);
  state->object_cache.clear();
  *number = created;
  return 0;
}

int DropSequence(ConnectionState* state, const std::string& name) {
  DvNumber number;
  if (int error = FindObjectNumber(state, name, kDvCategorySequence, &number)) return error;
  if (int error = DeleteObject(state, number)) return error;
  state->object_cache.clear();
  if (state->sql != nullptr) state->sql->current_values.erase(number);
  return 0;
}

int NextSequenceValue(ConnectionState* state, DvNumber sequence, int64_t* value,
                      std::string* message) {
  Statement load(state->db,
                 "SELECT start, increment, minimum, maximum, cycle, last, used FROM dv_sequences"
                 " WHERE number = ?1");
  load.Bind(1, sequence);
  int result = load.Step();
  if (result != SQLITE_ROW) {
    *message = "the sequence " + std::to_string(sequence) + " does not exist";
    return kErrSqlUnknownName;
  }
  int64_t start = load.Int(0);
  int64_t increment = load.Int(1);
  int64_t minimum = load.Int(2);
  int64_t maximum = load.Int(3);
  bool cycle = load.Int(4) != 0;
  int64_t next = start;
  if (load.Int(6) != 0) {
    int64_t last = load.Int(5);
    next = last + increment;
    if (next > maximum || next < minimum) {
      if (!cycle) {
        *message = "the sequence " + SequenceName(state, sequence) + " has no further value";
        return kErrSequenceExhausted;
      }
      next = increment > 0 ? minimum : maximum;
    }
  }
  Statement store(state->db, "UPDATE dv_sequences SET last = ?1, used = 1 WHERE number = ?2");
  store.Bind(1, next).Bind(2, sequence);
  result = store.Step();
  if (result != SQLITE_DONE) {
    *message = std::string("the sequence cannot be advanced: ") + sqlite3_errmsg(state->db);
    return kErrEngine;
  }
  if (state->sql != nullptr) state->sql->current_values[sequence] = next;
  *value = next;
  return 0;
}

int CurrentSequenceValue(ConnectionState* state, DvNumber sequence, int64_t* value,
                         std::string* message) {
  if (state->sql != nullptr) {
    auto found = state->sql->current_values.find(sequence);
    if (found != state->sql->current_values.end()) {
      *value = found->second;
      return 0;
    }
  }
  *message = "the sequence " + SequenceName(state, sequence) +
             " has no current value in this session (NEXTVAL first)";
  return kErrNoCurrentValue;
}

}  // namespace dv::kernel
