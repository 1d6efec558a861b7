// The sql and grant commands of dvadmin, over the kernel's public API.
#include "sql_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "admin_session.h"
#include "dvkernel.h"
#include "outside/dvkernel/cursor_value_text.h"
#include "sql_outcome.h"

namespace dvadmin {
namespace {

std::vector<std::string>* g_column_names = nullptr;  // dvadmin runs one command at a time

int DV_STDCALL CollectColumnName(const char* name, uint8_t, uint8_t, uint16_t) {
  g_column_names->push_back(name);
  return 1;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Adds `add` to the rights record of `subject` on (table, record).
bool AddRights(void* c, DvNumber subject, int category, DvNumber table, DvNumber record,
               uint8_t flags, uint8_t columns) {
  uint8_t rights[DV_RIGHTS_RECORD];
  if (PrivilegeAccess(c, subject, category, table, record, DV_ACCESS_READ, rights) != 0) {
    return false;
  }
  rights[0] |= flags;
  for (int i = 1; i < DV_RIGHTS_RECORD; ++i) rights[i] |= columns;
  return PrivilegeAccess(c, subject, category, table, record, DV_ACCESS_WRITE, rights) == 0;
}

int Failed(const Streams& io, const std::string& message) {
  std::fprintf(io.err, "dvadmin: %s\n", message.c_str());
  return 1;
}

int Usage(const Streams& io, const std::string& message) {
  std::fprintf(io.err, "dvadmin: %s\n", message.c_str());
  return 2;
}

}  // namespace

std::string CursorValueText(void* c, DvNumber cursor, uint32_t record, int column, uint8_t kind) {
  std::string text;
  // A value the kernel refuses to read prints as the empty field, as NONE does.
  if (!dv::kernel_client::ReadCursorValueText(c, cursor, record, column, kind, &text)) return "";
  return Escaped(text);
}

int SqlCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 3) return Usage(io, "sql takes SERVER APP STATEMENT");
  AdminSession session;
  if (!session.Open(args[0]) || !session.Select(args[1])) return Failed(io, session.error());
  void* c = session.handle();
  uint32_t result = 0;
  if (SqlExecute(c, args[2].c_str(), &result) != 0) {
    return Failed(io, "the statement failed: " + session.KernelMessage());
  }
  if (!DV_RESULT_IS_CURSOR(result)) {
    std::fprintf(io.out, "%s\n", DescribeSqlOutcome(args[2], result).c_str());
    return 0;
  }
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  std::vector<std::string> names;
  g_column_names = &names;
  int listed = AttributesEnumerate(c, cursor, CollectColumnName);
  g_column_names = nullptr;
  uint32_t count = 0;
  if (listed == 0 || RecordCountGet(c, cursor, &count) != 0) {
    std::string message = session.KernelMessage();
    // Cleanup: a cursor that does not close goes with its connection.
    (void)CursorClose(c, cursor);
    return Failed(io, "cannot read the answer: " + message);
  }
  std::vector<uint8_t> kinds;
  std::string header;
  for (size_t i = 0; i < names.size(); ++i) {
    uint8_t kind = 0;
    if (AttributeInfoGet(c, cursor, names[i].c_str(), nullptr, &kind, nullptr, nullptr) == 0) {
      std::string message = session.KernelMessage();
      // Cleanup: a cursor that does not close goes with its connection.
      (void)CursorClose(c, cursor);
      return Failed(io, "cannot read the answer: " + message);
    }
    kinds.push_back(kind);
    header += (i > 0 ? "\t" : "") + Escaped(names[i]);
  }
  std::fprintf(io.out, "%s\n", header.c_str());
  for (uint32_t r = 0; r < count; ++r) {
    std::string line;
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) line += '\t';
      line += CursorValueText(c, cursor, r, static_cast<int>(i) + 1, kinds[i]);
    }
    std::fprintf(io.out, "%s\n", line.c_str());
  }
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(c, cursor);
  return 0;
}

int GrantCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 5 || (args[4] != "read" && args[4] != "write" && args[4] != "all")) {
    return Usage(io, "grant takes SERVER APP USER-OR-ROLE OBJECT read|write|all");
  }
  AdminSession session;
  if (!session.Open(args[0]) || !session.Select(args[1])) return Failed(io, session.error());
  void* c = session.handle();
  DvNumber subject = DV_NO_NUMBER;
  int category = kDvCategoryRole;
  if (ObjectFind(c, args[2].c_str(), kDvCategoryRole, &subject) != 0) {
    category = kDvCategoryUser;
    if (ObjectFind(c, args[2].c_str(), kDvCategoryUser, &subject) != 0) {
      return Failed(io, "no role or user " + args[2]);
    }
  }
  bool read = args[4] != "write";
  bool write = args[4] != "read";
  const char* who = category == kDvCategoryRole ? "role" : "user";
  DvNumber table = DV_NO_NUMBER;
  if (ObjectFind(c, args[3].c_str(), kDvCategoryTable, &table) == 0) {
    // The records: reading each column, writing each column with inserting and deleting;
    // the table as an object: reading its columns.
    uint8_t columns = static_cast<uint8_t>((read ? 0x55 : 0) | (write ? 0xAA : 0));
    uint8_t flags = write ? DV_RIGHT_INSERT | DV_RIGHT_DELETE : 0;
    if (!AddRights(c, subject, category, table, DV_RIGHTS_ALL_RECORDS, flags, columns) ||
        !AddRights(c, subject, category, 0, table, 0, read ? 0x55 : 0)) {
      return Failed(io, "cannot write the rights: " + session.KernelMessage());
    }
    std::fprintf(io.out, "granted %s on table %s to %s %s\n", args[4].c_str(), args[3].c_str(), who,
                 args[2].c_str());
    return 0;
  }
  const int kObjectCategories[] = {kDvCategorySequence, kDvCategoryWww,  kDvCategoryQuery,
                                   kDvCategoryProgram,  kDvCategoryView, kDvCategorySetup,
                                   kDvCategoryFolder};
  for (int object_category : kObjectCategories) {
    DvNumber object = DV_NO_NUMBER;
    if (ObjectFind(c, args[3].c_str(), object_category, &object) != 0) continue;
    if (!AddRights(c, subject, category, 1, object, DV_RIGHT_USE, read ? 0x55 : 0)) {
      return Failed(io, "cannot write the rights: " + session.KernelMessage());
    }
    std::fprintf(io.out, "granted %s on object %s to %s %s\n", args[4].c_str(), args[3].c_str(),
                 who, args[2].c_str());
    return 0;
  }
  return Failed(io, "no table or object " + args[3]);
}

}  // namespace dvadmin
