// The key column step: the sequence parser, the name generators and the DDL.
#include "wizards/data_entry/key_column.h"

#include <cstdio>

#include "common/letters.h"
#include "outside/dvkernel/dvkernel.h"

namespace dv {
namespace {

constexpr size_t kNameMaxBytes = 31;
constexpr char kMsgColumnFailed[] = "Chyba při vytváření nového sloupce v tabulce.";
constexpr char kMsgSequenceFailed[] = "Chyba při vytváření nové sekvence.";
constexpr char kMsgBadName[] = "Jméno tabulky nebo sloupce nesmí obsahovat zpětný apostrof.";

bool IsNameByte(unsigned char c) {
  // Bytes from 0x80 up count as name bytes, so UTF-8 letters pass without decoding. The parameter
  // must stay unsigned: as a signed char they would be negative and fail the test.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '_' || c >= 0x80;
}

// The text as a constant inside double quotes of a catalogue query.
std::string Quoted(const std::string& text) {
  // A double quote inside the text is doubled, so a"b becomes "a""b" and cannot end the constant
  // early.
  std::string out = "\"";
  for (char c : text) out += c == '"' ? "\"\"" : std::string(1, c);
  return out + "\"";
}

bool Run(void* c, const std::string& sql) {
  uint32_t result = 0;
  return SqlExecute(c, sql.c_str(), &result) == 0;
}

bool ObjectExists(void* c, const std::string& name, int category) {
  DvNumber number = DV_NO_NUMBER;
  return ObjectFind(c, name.c_str(), category, &number) == 0;
}

// The record count of a catalogue query; false when it cannot be run.
bool CountOf(void* c, const std::string& sql, uint32_t* count) {
  DvNumber cursor = 0;
  if (CursorOpen(c, sql.c_str(), &cursor) != 0) return false;
  // The outcome is kept rather than returned at once, so the cursor is closed on failure too.
  bool ok = RecordCountGet(c, cursor, count) == 0;
  (void)CursorClose(c, cursor);
  return ok;
}

}  // namespace

std::optional<std::string> SequenceOfDefault(const std::string& default_text) {
  // Upper case lets ".nextval" match in any spelling; the name returned is therefore in upper case
  // as well.
  std::string text = ToUpper(default_text);
  size_t mark = text.find(".NEXTVAL");
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  size_t end = mark;  // one past the name's last byte
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\v')) --end;
  // It also guarantees two bytes before `end`, so `end - 2` below cannot wrap round.
  if (end <= 1) return std::nullopt;  // nothing, or only the first character, before it
  std::string name;
  if (text[end - 1] == '`') {
    // The search starts just before the closing quote. For `AB`.NEXTVAL, `end` is 4 and `open` is
    // 0, so two bytes from index 1 give AB. An empty pair of quotes yields an empty name, refused
    // at the end.
    size_t open = text.rfind('`', end - 2);
    if (open == std::string::npos) return std::nullopt;
    name = text.substr(open + 1, end - 2 - open);
  } else {
    if (!IsNameByte(static_cast<unsigned char>(text[end - 1]))) return std::nullopt;
    size_t begin = end;
    while (begin > 0 && IsNameByte(static_cast<unsigned char>(text[begin - 1]))) --begin;
    unsigned char first = static_cast<unsigned char>(text[0]);
    // An unquoted name must reach back to the very start of the text: in A.S1.NEXTVAL the walk
    // stops at the first dot, so the default is refused. A leading digit is refused too.
    if (begin != 0 || (first >= '0' && first <= '9')) return std::nullopt;
    name = text.substr(0, end);
  }
  if (name.empty() || name.size() > kNameMaxBytes) return std::nullopt;
  return name;
}

std::string NewSequenceName(const std::string& table,
                            const std::function<bool(const std::string&)>& exists) {
  // The table's part is cut before the suffix goes on, so the digits that tell the names apart are
  // never lost.
  std::string base = table.substr(0, CutUtf8(table, kSequenceTablePart));
  char suffix[16];
  for (int n = 0; n < kMaxGeneratedNames; ++n) {
    std::snprintf(suffix, sizeof(suffix), "_seq%03d", n);
    if (!exists(base + suffix)) return base + suffix;
  }
  // Returned without a further check when every name tried exists; the caller must be ready for
  // the creation to fail.
  return base + "_seq999";
}

std::optional<std::string> NewKeyColumnName(
    const std::function<bool(const std::string&, bool* failed)>& exists) {
  char name[16];
  for (int n = 0; n < kMaxColumnNames; ++n) {
    std::snprintf(name, sizeof(name), "id%03d", n);
    bool failed = false;
    bool taken = exists(name, &failed);
    // A failed lookup ends the search, as it would otherwise pass for a free name.
    if (failed) return std::nullopt;
    if (!taken) return std::string(name);
  }
  return std::nullopt;
}

DialogAnswer CreateKeyColumn(void* c, const std::string& table, std::string* column,
                             std::string* sequence) {
  // The statements below enclose the table name in back quotes, and one inside it would end the
  // name early.
  if (table.find('`') != std::string::npos) return DialogAnswer::Error(kMsgBadName, 0);
  if (!ObjectExists(c, table, kDvCategoryTable)) {
    return DialogAnswer::Error("Tabulka " + table + " neexistuje!", 0);
  }
  std::string seq = NewSequenceName(
      table, [&](const std::string& name) { return ObjectExists(c, name, kDvCategorySequence); });
  auto name = NewKeyColumnName([&](const std::string& candidate, bool* failed) {
    uint32_t count = 0;
    *failed = !CountOf(c,
                       "SELECT * FROM _iv_table_columns WHERE (table_name=" + Quoted(table) +
                           ")AND(column_name=" + Quoted(candidate) + ")",
                       &count);
    return count > 0;
  });
  if (!name) return DialogAnswer::Error(kMsgColumnFailed, 0);
  // Made before the transaction starts, so the rollback below is not relied on to remove it; the
  // failure path drops it by name.
  if (!Run(c, "CREATE SEQUENCE " + seq +
                  " START WITH 0 INCREMENT BY 1 NOMINVALUE NOMAXVALUE CYCLE CACHE 20;")) {
    return DialogAnswer::Error(kMsgSequenceFailed, 0);
  }
  (void)SqlOptionSet(c, 128, 0);
  bool ok = TransactionStart(c) == 0;
  const std::string t = "`" + table + "`", k = "`" + *name + "`";
  // The order counts: the column must exist before it gets its default, the default refers to the
  // sequence created above, and the unique constraint comes once the column's contents have been
  // set.
  const std::string statements[] = {
      "ALTER TABLE " + t + " ADD " + k + " INTEGER",
      "ALTER TABLE " + t + " ALTER " + k + " SET DEFAULT `" + seq + "`.NEXTVAL",
      "UPDATE " + t + " SET " + k + "=NULL",
      "ALTER TABLE " + t + " ADD UNIQUE (" + k + ")",
  };
  // Each runs even when one before it failed, as the kernel keeps the transaction open.
  for (const std::string& statement : statements) ok = Run(c, statement) && ok;
  // The commit is tried only when every step succeeded; a failed commit is cleaned up in the same
  // way as a failed statement.
  if (!ok || TransactionCommit(c) != 0) {
    (void)TransactionRollback(c);
    (void)Run(c, "DROP SEQUENCE " + seq);
    return DialogAnswer::Error(kMsgColumnFailed, 0);
  }
  // The change is committed by now, so a failed lookup merely skips the flush and the answer is
  // still Ok.
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(c, table.c_str(), kDvCategoryTable, &number) == 0) {
    (void)DefinitionCacheFlush(c, number, 0);
  }
  *column = *name;
  *sequence = seq;
  return DialogAnswer::Ok();
}

DialogAnswer FindKeySequence(void* c, const std::string& table, const std::string& column,
                             std::string* sequence) {
  std::string sql = "SELECT default_value FROM _iv_table_columns WHERE (table_name=" +
                    Quoted(table) + ")AND(column_name=" + Quoted(column) + ")";
  DvNumber cursor = 0;
  uint32_t count = 0;
  char value[512] = {};
  bool read = CursorOpen(c, sql.c_str(), &cursor) == 0;
  if (read) {
    // The chain stops at the first failure, so record 0 is read only if there is one. A column the
    // catalogue does not list thus gives the same error as a failed query.
    read = RecordCountGet(c, cursor, &count) == 0 && count > 0 &&
           CursorAttributeRead(c, cursor, 0, 1, 0xFFFF, value, sizeof(value)) == 0;
    (void)CursorClose(c, cursor);
  }
  if (!read) {
    return DialogAnswer::Error(
        "Nelze zjistit vlastnosti sloupce " + column + " v tabulce " + table + ".", 0);
  }
  // Ends the text even if the value filled the whole buffer, as the conversion to std::string
  // below needs a terminator.
  value[sizeof(value) - 1] = '\0';
  auto name = SequenceOfDefault(value);
  // Two tests: a default such as 5 names no sequence at all, and a name that does parse must still
  // belong to an existing one.
  if (!name || !ObjectExists(c, *name, kDvCategorySequence)) {
    return DialogAnswer::Error(
        "Sloupec " + column + " není vhodný k identifikaci nově vloženého záznamu.", 0);
  }
  *sequence = *name;
  return DialogAnswer::Ok();
}

}  // namespace dv

namespace dv {

bool ListKeyColumnCandidates(void* c, const std::string& table,
                             std::vector<std::string>* names, std::string* problem) {
  names->clear();
  // A coarse filter by pattern. A listed column may still be refused by FindKeySequence, which
  // parses the default fully and looks the sequence up.
  std::string sql =
      "SELECT column_name FROM _iv_table_columns WHERE (default_value LIKE \"%.NEXTVAL%\")"
      "AND(data_type=4)AND(table_name=" + Quoted(table) + ")";
  DvNumber cursor = 0;
  uint32_t count = 0;
  bool read = CursorOpen(c, sql.c_str(), &cursor) == 0;
  if (read) {
    // Having no records is not a failure here: the list stays empty and the answer is true.
    read = RecordCountGet(c, cursor, &count) == 0;
    for (uint32_t record = 0; read && record < count; ++record) {
      // Room for a name of 31 bytes and its terminator, with a byte to spare.
      char name[kNameMaxBytes + 2] = {};
      read = CursorAttributeRead(c, cursor, record, 1, 0xFFFF, name, sizeof(name)) == 0;
      name[sizeof(name) - 1] = '\0';
      std::string lower = ToLower(name);
      char32_t first = 0;
      size_t length = DecodeUtf8(lower, &first);
      // Without a decoded first character, as with an empty name, there is nothing to capitalise.
      if (length == 0) {
        names->push_back(lower);
        continue;
      }
      // ID000 is listed as Id000. The split is at the decoded length, since a first letter such as
      // "č" takes more than one byte.
      names->push_back(ToUpper(lower.substr(0, length)) + lower.substr(length));
    }
    (void)CursorClose(c, cursor);
  }
  if (!read) {
    // Names read before the failure are dropped, so the caller never sees a partial list.
    names->clear();
    *problem = "Nelze zjistit seznam sloupců vhodných pro primární klíč.";
  }
  return read;
}

}  // namespace dv
