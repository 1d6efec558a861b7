// dvadmin's folder commands.
#include "folder_commands.h"

#include <cstdio>
#include <cstring>

#include "admin_session.h"

namespace dvadmin {

namespace {

// The folder definition: reserved bytes, then the parent's name in a 31-byte field.
constexpr uint32_t kParentNameOffset = 14;
constexpr uint32_t kParentNameLength = 31;
constexpr char kTopLevel[] = ".";

int Fail(const Streams& io, const std::string& message) {
  std::fprintf(io.err, "dvadmin: %s\n", message.c_str());
  return 1;
}

int Done(const Streams& io, const std::string& message) {
  std::fprintf(io.out, "%s\n", message.c_str());
  return 0;
}

int Misuse(const Streams& io, const std::string& message) {
  std::fprintf(io.err, "dvadmin: %s\n", message.c_str());
  return 2;
}

bool Connect(AdminSession& session, const std::string& server, const std::string& application) {
  return session.Open(server) && session.Select(application);
}

// The category named on the command line; -1 for an unknown name.
int CategoryByName(const std::string& name) {
  struct Named {
    const char* name;
    int category;
  };
  static const Named kNames[] = {{"table", kDvCategoryTable}, {"view", kDvCategoryView},
                                 {"cursor", kDvCategoryQuery}, {"www", kDvCategoryWww},
                                 {"folder", kDvCategoryFolder}};
  for (const Named& named : kNames) {
    if (name == named.name) return named.category;
  }
  return -1;
}

// The folder `name` ("." the top level: index 0, stored name "."); false with the message.
bool FindFolder(AdminSession& session, const std::string& name, DvNumber* index,
                char stored[DV_NAME_BUFFER]) {
  std::memset(stored, 0, DV_NAME_BUFFER);
  if (name == kTopLevel) {
    *index = 0;
    std::memcpy(stored, kTopLevel, sizeof(kTopLevel));
    return true;
  }
  if (ObjectFind(session.handle(), name.c_str(), kDvCategoryFolder, index) != 0 ||
      AttributeRead(session.handle(), 1, *index, kDvObjColName, 0xFFFF, stored) != 0) {
    session.set_error("no folder " + name + ": " + session.KernelMessage());
    return false;
  }
  return true;
}

bool FileInto(AdminSession& session, DvNumber object, DvNumber folder) {
  uint16_t value = folder;
  if (AttributeWrite(session.handle(), 1, object, kDvObjColFolder, 0xFFFF, &value) != 0) {
    session.set_error(session.KernelMessage());
    return false;
  }
  return true;
}

// Writes a folder's definition: the parent's stored name at its offset.
bool WriteParentName(AdminSession& session, DvNumber folder, const char* parent_name) {
  char definition[kParentNameOffset + kParentNameLength] = {};
  std::memcpy(definition + kParentNameOffset, parent_name, std::strlen(parent_name));
  if (VarPartWrite(session.handle(), 1, folder, kDvObjColDefinition, 0xFFFF, 0,
                   sizeof(definition), definition) != 0) {
    session.set_error(session.KernelMessage());
    return false;
  }
  return true;
}

// Whether `folder` lies inside `ancestor` (or is it): the folders' table is in index order
// and each entry keeps its parent's index.
bool IsInside(AdminSession& session, DvNumber folder, DvNumber ancestor) {
  const DvObjectEntry* table = nullptr;
  if (ObjectCacheGet(session.handle(), kDvCategoryFolder, &table) != 0) return true;
  size_t count = 0;
  while (table[count].number != DV_NO_NUMBER) ++count;
  // Each step goes one level up; more steps than folders would be a loop.
  for (size_t steps = 0; folder != 0 && steps <= count; ++steps) {
    if (folder == ancestor) return true;
    if (folder >= count) return false;
    folder = table[folder].folder;
  }
  return folder != 0;
}

}  // namespace

int FolderCreateCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 3 && args.size() != 4) {
    return Misuse(io, "folder create takes SERVER APP NAME [PARENT]");
  }
  AdminSession session;
  if (!Connect(session, args[0], args[1])) return Fail(io, session.error());
  DvNumber parent = 0;
  char parent_name[DV_NAME_BUFFER];
  if (!FindFolder(session, args.size() == 4 ? args[3] : kTopLevel, &parent, parent_name)) {
    return Fail(io, session.error());
  }
  void* c = session.handle();
  DvNumber number;
  if (ObjectCreate(c, args[2].c_str(), kDvCategoryFolder, &number) != 0) {
    return Fail(io, "cannot create folder " + args[2] + ": " + session.KernelMessage());
  }
  if (!WriteParentName(session, number, parent_name) || !FileInto(session, number, parent)) {
    std::string message = session.error();
    (void)RecordDelete(c, 1, number);
    return Fail(io, "cannot write folder " + args[2] + ": " + message);
  }
  return Done(io, "folder " + args[2] + " created with index " + std::to_string(number));
}

int FolderPutCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 5) return Misuse(io, "folder put takes SERVER APP FOLDER CATEGORY OBJECT");
  int category = CategoryByName(args[3]);
  if (category < 0) return Misuse(io, "a category is table, view, cursor, www or folder");
  AdminSession session;
  if (!Connect(session, args[0], args[1])) return Fail(io, session.error());
  DvNumber folder = 0;
  char folder_name[DV_NAME_BUFFER];
  if (!FindFolder(session, args[2], &folder, folder_name)) return Fail(io, session.error());
  DvNumber object;
  if (ObjectFind(session.handle(), args[4].c_str(), category, &object) != 0) {
    return Fail(io, "no " + args[3] + " " + args[4] + ": " + session.KernelMessage());
  }
  if (category == kDvCategoryFolder && IsInside(session, folder, object)) {
    return Fail(io, "folder " + args[4] + " cannot go inside itself");
  }
  if (category == kDvCategoryFolder && !WriteParentName(session, object, folder_name)) {
    return Fail(io, "cannot file " + args[4] + ": " + session.error());
  }
  if (!FileInto(session, object, folder)) {
    return Fail(io, "cannot file " + args[4] + ": " + session.error());
  }
  return Done(io, args[3] + " " + args[4] + " filed in " + args[2]);
}

}  // namespace dvadmin
