// The key column of the page shown after an insert: the record just inserted is found
// again through an Integer column that a sequence fills. Either an existing column whose
// default is a sequence's NEXTVAL, or a new column with a new sequence, made in one
// transaction.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wizards/data_entry/dialog_answer.h"

namespace dv {

// Names of the generated column and sequence.
inline constexpr int kMaxGeneratedNames = 1000;   // "_seq000" to "_seq999"
inline constexpr size_t kSequenceTablePart = 24;  // bytes of the table name kept

// The sequence that a column default names: the name before the first ".NEXTVAL" of the
// upper-cased default (blanks, tabs and vertical tabs between them skipped), in backquotes
// or as a run of letters, digits and "_" that begins the text with a letter or "_"; at
// most 31 bytes. Nothing when the default names none.
std::optional<std::string> SequenceOfDefault(const std::string& default_text);

// The first of table "_seq000", "_seq001", ... (the table name cut to 24 bytes) that
// `exists` does not know; "_seq999" when all are taken.
std::string NewSequenceName(const std::string& table,
                            const std::function<bool(const std::string&)>& exists);

// The first of "id000", "id001", ... that `exists` does not know; nothing when `exists`
// fails (it answers through *failed) or all names up to kMaxColumnNames are taken.
inline constexpr int kMaxColumnNames = 100000;
std::optional<std::string> NewKeyColumnName(
    const std::function<bool(const std::string&, bool* failed)>& exists);

// Makes the column and its sequence in `table` through `connection` (the owner's): the
// sequence, then in one transaction the column, its default, NULL in every record and a
// unique index; on a failure the transaction is rolled back and the sequence dropped. A
// table name holding a backquote is refused before any DDL.
DialogAnswer CreateKeyColumn(void* connection, const std::string& table, std::string* column,
                             std::string* sequence);

// The sequence behind an existing key column: its default read from the catalogue, the
// sequence named in it and existing. The refusal names the column.
DialogAnswer FindKeySequence(void* connection, const std::string& table,
                             const std::string& column, std::string* sequence);

// The Integer columns of `table` whose default holds ".NEXTVAL", as the key column combo
// offers them: the first letter upper case, the rest lower case. False (with the message
// in *problem) when the catalogue cannot be read.
bool ListKeyColumnCandidates(void* connection, const std::string& table,
                             std::vector<std::string>* names, std::string* problem);

}  // namespace dv
