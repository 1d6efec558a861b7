// Loading and storing WWW object definitions through the kernel: the stored definition
// header in front of every text, the record locks around each access, the creation of new
// objects, and the exports' load and save operations.
//
// A WWW object is an object of category 18; column 6 of its record in the object table holds
// the 46-character header, the text and one NUL (part of the stored length).
#pragma once

#include <string>

#include "dv_api.h"

namespace dv {

// Prompt of the name dialogs for a new WWW object.
inline constexpr const char kNewWwwObjectPrompt[] = "Zadejte jméno nového WWW objektu:";

// The header source for a new object: a fresh header (47 bytes with its NUL).
void NewObjectHeaderText(char header[47]);

// Reads the whole definition of object `number` (header included) into *text and its name
// (first character capital, the rest small) into *name. 1 / 0.
int ReadWwwObjectDefinition(void* connection, DvNumber number, std::string* text,
                            std::string* name);

// Stores `text` behind a header made from `header_source` (null or not a header: a new
// one). When *number is none and the write flag is set, the object is created first: with
// `ask_name` 0 and a non-empty *name under that name (asked again while the environment
// refuses it), otherwise through the environment's name prompt; the new number and name come
// back. The stored object's kind bits are set from its text. A write that fails deletes an
// object created here, releases the lock and answers 0; so does a header buffer that cannot
// be had. With the write flag clear nothing is written and the answer is 1.
[[nodiscard]] int SaveWwwObjectDefinition(void* connection, void* owner, DvNumber* number,
                                          int* write_flag, const std::string* text,
                                          std::string* name, const char* header_source,
                                          int ask_name);

// The exports (see exports.cc for their calling conventions).
int LoadWwwObjectImpl(void* owner, void* connection, const char* name, char* header, char** text);
int SaveWwwObjectImpl(void* owner, void* connection, char* name, char* header, const char* text);
int ExistsWwwObjectImpl(void* connection, const char* name);
int GetWwwObjectTypeByName(void* connection, const char* name);
int GetWwwObjectTypeByNumber(void* connection, DvNumber number);

}  // namespace dv
