// Sequences: objects of category 20 whose state (the options and the last value given)
// is kept beside the object; NEXTVAL takes the next value inside the connection's
// transaction, so that a rollback gives it back, and CURRVAL is the last value the
// session took.
#pragma once

#include <cstdint>
#include <string>

#include "sql_ddl.h"

namespace dv::kernel {

struct ConnectionState;

// Creates the sequence `name` in the selected application; 0 or the error (recorded).
int CreateSequence(ConnectionState* state, const std::string& name, const SequenceOptions& options,
                   DvNumber* number);

// Drops the sequence `name`; 0 or the error (recorded).
int DropSequence(ConnectionState* state, const std::string& name);

// The next value of sequence `sequence`; it becomes the session's current value. 0 or an
// error number with its message in *message (nothing is recorded: SQL functions call it).
int NextSequenceValue(ConnectionState* state, DvNumber sequence, int64_t* value,
                      std::string* message);

// The session's current value of sequence `sequence`; 66 before the first NEXTVAL.
int CurrentSequenceValue(ConnectionState* state, DvNumber sequence, int64_t* value,
                         std::string* message);

}  // namespace dv::kernel
