// The parser of the program language: a program source (declarations and procedures) or
// a run text (statements against a compiled program's globals) to a tree.
#pragma once

#include <string>

#include "program_tree.h"

namespace dv::prezen {

// Parses a program source into *tree. Answers 1, or a runtime error number (3 syntax, 4
// an unknown variable) with *error ("line N: ...").
int ParseProgram(const std::string& source, ProgramTree* tree, std::string* error);

// Parses a run text (statements only) against the globals of `program` into *block.
// Answers 1 or an error number as ParseProgram.
int ParseRunText(const std::string& text, const ProgramTree& program, Block* block,
                 std::string* error);

// The index of the global `name` (names ignore case), or -1.
int FindGlobal(const ProgramTree& program, const std::string& name);

}  // namespace dv::prezen
