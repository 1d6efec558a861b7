// dvadmin's commands over the kernel's public API. Every check that can fail runs before
// the first write, so that a failing command leaves the server as it was.
#include "admin_commands.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "admin_session.h"
#include "folder_commands.h"
#include "common/object_category.h"
#include "common/www_object_kind.h"
#include "designer/www_object_kind_rules.h"
#include "dvkernel.h"
#include "platform/directories.h"
#include "sql_commands.h"
#include "www_kind.h"

#if defined(_WIN32)
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dvadmin {
namespace {

constexpr size_t kMaxObjectFileBytes = 16u * 1024u * 1024u;
constexpr size_t kMaxPasswordLine = 1024;
constexpr char kUsage[] =
    "usage: dvadmin COMMAND ARGUMENTS   (DORVANE_ROOT names the settings folder)\n"
    "  server create SERVER FILE\n"
    "  app create SERVER APP\n"
    "  user create SERVER USER [--password-stdin]\n"
    "  role create SERVER APP ROLE\n"
    "  role add SERVER APP ROLE USER\n"
    "  object put SERVER APP NAME FILE [--kind template|connector|selector]\n"
    "  object get SERVER APP NAME\n"
    "  object list SERVER APP\n"
    "  folder create SERVER APP NAME [PARENT]\n"
    "  folder put SERVER APP FOLDER table|view|cursor|www|folder OBJECT\n"
    "  program put SERVER APP NAME FILE\n"
    "  webparams SERVER APP --level 0..3 --delete-log 0|1\n"
    "  sql SERVER APP STATEMENT\n"
    "  grant SERVER APP USER-OR-ROLE OBJECT read|write|all\n"
    "  --help\n";

// A web server hands a CGI program this variable: dvadmin started by one (a folder of
// tools mapped as CGI by mistake) must do nothing at all, whatever its arguments are.
constexpr char kGatewayVariable[] = "GATEWAY_INTERFACE";

int Failed(const Streams& io, const std::string& message) {
  std::fprintf(io.err, "dvadmin: %s\n", message.c_str());
  return 1;
}

int Usage(const Streams& io, const std::string& message) {
  std::fprintf(io.err, "dvadmin: %s\n%s", message.c_str(), kUsage);
  return 2;
}

int Done(const Streams& io, const std::string& message) {
  std::fprintf(io.out, "%s\n", message.c_str());
  return 0;
}

// A session on `server` with `application` selected (when not empty).
bool OpenSession(AdminSession& session, const std::string& server, const std::string& application) {
  if (!session.Open(server)) return false;
  return application.empty() || session.Select(application);
}

std::string AbsolutePath(const std::string& path) {
  if (platform::IsAbsolutePath(path)) return path;
  char directory[4096];
#if defined(_WIN32)
  if (_getcwd(directory, sizeof(directory)) == nullptr) return path;
  return std::string(directory) + "\\" + path;
#else
  if (getcwd(directory, sizeof(directory)) == nullptr) return path;
  return std::string(directory) + "/" + path;
#endif
}

bool ReadBinaryFile(const std::string& path, std::string* contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  *contents = bytes.str();
  return !file.bad();
}

// Finds an object of the selected application; false with the kernel's message.
bool Find(AdminSession& session, const std::string& name, int category, DvNumber* number) {
  if (ObjectFind(session.handle(), name.c_str(), category, number) != 0) {
    session.set_error(session.KernelMessage());
    return false;
  }
  return true;
}

const char* KindName(uint8_t flags) {
  const char* name = dv::WwwObjectKindName(dv::WwwObjectKindFromFlags(flags));
  return name != nullptr ? name : "unknown";
}

}  // namespace

int ServerCreateCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 2) return Usage(io, "server create takes SERVER FILE");
  std::string file = AbsolutePath(args[1]);
  DvResult result = ServerCreate(args[0].c_str(), file.c_str(), 0);
  if (result != 0) {
    char text[256];
    // Without a text the buffer holds "", which is what is shown.
    (void)ErrorTextGet(nullptr, result, text, sizeof(text));
    return Failed(io, "cannot create server " + args[0] + ": " + text);
  }
  return Done(io, "server " + args[0] + " created: " + file);
}

int AppCreateCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 2) return Usage(io, "app create takes SERVER APP");
  AdminSession session;
  if (!OpenSession(session, args[0], "")) return Failed(io, session.error());
  DvNumber number;
  if (ObjectCreate(session.handle(), args[1].c_str(), kDvCategoryApplication, &number) != 0) {
    return Failed(io, "cannot create application " + args[1] + ": " + session.KernelMessage());
  }
  return Done(io, "application " + args[1] + " created on server " + args[0]);
}

int UserCreateCommand(const Arguments& args, const Streams& io) {
  bool with_password = args.size() == 3 && args[2] == "--password-stdin";
  if (args.size() != 2 && !with_password) {
    return Usage(io, "user create takes SERVER USER [--password-stdin]");
  }
  std::string password;
  if (with_password) {
    char line[kMaxPasswordLine + 2];
    if (std::fgets(line, sizeof(line), io.in) == nullptr) {
      return Failed(io, "no password on standard input");
    }
    password = line;
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) {
      password.pop_back();
    }
    if (password.empty()) return Failed(io, "the password is empty");
    if (password.size() > kMaxPasswordLine) return Failed(io, "the password is too long");
  }
  AdminSession session;
  if (!OpenSession(session, args[0], "")) return Failed(io, session.error());
  DvResult result = UserCreate(session.handle(), args[1].c_str(), "", "", "", "",
                               with_password ? password.c_str() : nullptr, nullptr);
  std::fill(password.begin(), password.end(), '\0');
  if (result != 0) {
    return Failed(io, "cannot create user " + args[1] + ": " + session.KernelMessage());
  }
  return Done(io, "user " + args[1] + " created on server " + args[0] +
                      (with_password ? "" : " (without a password)"));
}

int RoleCreateCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 3) return Usage(io, "role create takes SERVER APP ROLE");
  AdminSession session;
  if (!OpenSession(session, args[0], args[1])) return Failed(io, session.error());
  DvNumber number;
  if (ObjectCreate(session.handle(), args[2].c_str(), kDvCategoryRole, &number) != 0) {
    return Failed(io, "cannot create role " + args[2] + ": " + session.KernelMessage());
  }
  return Done(io, "role " + args[2] + " created in application " + args[1]);
}

int RoleAddCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 4) return Usage(io, "role add takes SERVER APP ROLE USER");
  AdminSession session;
  if (!OpenSession(session, args[0], args[1])) return Failed(io, session.error());
  DvNumber role;
  DvNumber user;
  if (!Find(session, args[2], kDvCategoryRole, &role)) {
    return Failed(io, "no role " + args[2] + ": " + session.error());
  }
  if (!Find(session, args[3], kDvCategoryUser, &user)) {
    return Failed(io, "no user " + args[3] + ": " + session.error());
  }
  uint8_t member = 1;
  if (RoleMembershipAccess(session.handle(), user, role, DV_ACCESS_WRITE, &member) != 0) {
    return Failed(io,
                  "cannot add " + args[3] + " to role " + args[2] + ": " + session.KernelMessage());
  }
  return Done(io, "user " + args[3] + " is a member of role " + args[2]);
}

int ObjectPutCommand(const Arguments& args, const Streams& io) {
  dv::WwwObjectKind forced = dv::WwwObjectKind::kUnknown;
  if (args.size() == 6 && args[4] == "--kind") {
    forced = KindFromName(args[5]);
    if (forced == dv::WwwObjectKind::kUnknown) {
      return Usage(io, "--kind is template, connector or selector, not " + args[5]);
    }
  } else if (args.size() != 4) {
    return Usage(io, "object put takes SERVER APP NAME FILE [--kind KIND]");
  }
  std::string text;
  if (!ReadBinaryFile(args[3], &text)) return Failed(io, "cannot read " + args[3]);
  if (text.size() > kMaxObjectFileBytes) return Failed(io, args[3] + " is larger than 16 MiB");
  if (text.find('\0') != std::string::npos) {
    return Failed(io, args[3] + " holds a NUL byte: a WWW object is a text");
  }
  AdminSession session;
  if (!OpenSession(session, args[0], args[1])) return Failed(io, session.error());
  void* c = session.handle();
  DvNumber number = DV_NO_NUMBER;
  bool created = false;
  std::string header_source;
  if (ObjectFind(c, args[2].c_str(), kDvCategoryWww, &number) == 0) {
    if (RecordWriteLock(c, 1, number) != 0) {
      return Failed(io, "the object " + args[2] + " is locked: " + session.KernelMessage());
    }
    if (char* old = DefinitionLoad(c, number, kDvCategoryWww)) {
      char header[DV_DEFINITION_HEADER_LENGTH + 1];
      if (DefinitionHeaderTest(old, header, 0)) header_source = header;
      KernelFree(old);
    }
  } else {
    if (ErrorNumberGet(c) != 30) {
      return Failed(io, "cannot look up " + args[2] + ": " + session.KernelMessage());
    }
    if (ObjectCreate(c, args[2].c_str(), kDvCategoryWww, &number) != 0) {
      return Failed(io, "cannot create object " + args[2] + ": " + session.KernelMessage());
    }
    created = true;
    if (RecordWriteLock(c, 1, number) != 0) {
      std::string message = session.KernelMessage();
      // After a failure: its error is the one to report, not the delete's.
      (void)RecordDelete(c, 1, number);
      return Failed(io, "cannot lock object " + args[2] + ": " + message);
    }
  }
  std::string stored(DV_DEFINITION_HEADER_LENGTH + 1, '\0');
  // Only a null buffer is refused.
  (void)DefinitionHeaderWrite(&stored[0], header_source.empty() ? nullptr : header_source.c_str());
  stored.resize(DV_DEFINITION_HEADER_LENGTH);
  stored += text;
  stored.push_back('\0');
  dv::WwwObjectKind kind =
      forced != dv::WwwObjectKind::kUnknown ? forced : dv::ClassifyWwwObjectText(stored);
  uint8_t flags = 0;
  // Flags that cannot be read are written afresh: only the kind bits matter here.
  if (AttributeRead(c, 1, number, kDvObjColFlags, 0xFFFF, &flags) != 0) flags = 0;
  flags = static_cast<uint8_t>(dv::WithWwwObjectKind(flags, kind));
  auto size = static_cast<uint32_t>(stored.size());
  bool written =
      VarPartWrite(c, 1, number, kDvObjColDefinition, 0xFFFF, 0, size, stored.data()) == 0 &&
      VarLengthSet(c, 1, number, kDvObjColDefinition, 0xFFFF, size) == 0 &&
      AttributeWrite(c, 1, number, kDvObjColFlags, 0xFFFF, &flags) == 0;
  std::string message = written ? std::string() : session.KernelMessage();
  // Cleanup: a lock that is not released ends with the connection.
  (void)RecordWriteUnlock(c, 1, number);
  if (!written) {
    // After a failure: its error is the one to report, not the delete's.
    if (created) (void)RecordDelete(c, 1, number);
    return Failed(io, "cannot store object " + args[2] + ": " + message);
  }
  return Done(io, "object " + args[2] + " stored as " + dv::WwwObjectKindName(kind) + " (" +
                      std::to_string(text.size()) + " bytes)");
}

int ProgramPutCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 4) return Usage(io, "program put takes SERVER APP NAME FILE");
  std::string text;
  if (!ReadBinaryFile(args[3], &text)) return Failed(io, "cannot read " + args[3]);
  if (text.size() > kMaxObjectFileBytes) return Failed(io, args[3] + " is larger than 16 MiB");
  if (text.find('\0') != std::string::npos) {
    return Failed(io, args[3] + " holds a NUL byte: a program is a text");
  }
  AdminSession session;
  if (!OpenSession(session, args[0], args[1])) return Failed(io, session.error());
  void* c = session.handle();
  DvNumber number = DV_NO_NUMBER;
  bool created = false;
  if (ObjectFind(c, args[2].c_str(), kDvCategoryProgram, &number) == 0) {
    if (RecordWriteLock(c, 1, number) != 0) {
      return Failed(io, "the program " + args[2] + " is locked: " + session.KernelMessage());
    }
  } else {
    if (ErrorNumberGet(c) != 30) {
      return Failed(io, "cannot look up " + args[2] + ": " + session.KernelMessage());
    }
    if (ObjectCreate(c, args[2].c_str(), kDvCategoryProgram, &number) != 0) {
      return Failed(io, "cannot create program " + args[2] + ": " + session.KernelMessage());
    }
    created = true;
    if (RecordWriteLock(c, 1, number) != 0) {
      std::string message = session.KernelMessage();
      // After a failure: its error is the one to report, not the delete's.
      (void)RecordDelete(c, 1, number);
      return Failed(io, "cannot lock program " + args[2] + ": " + message);
    }
  }
  // The definition is the program's source as it is, terminated.
  std::string stored = text;
  stored.push_back('\0');
  auto size = static_cast<uint32_t>(stored.size());
  bool written =
      VarPartWrite(c, 1, number, kDvObjColDefinition, 0xFFFF, 0, size, stored.data()) == 0 &&
      VarLengthSet(c, 1, number, kDvObjColDefinition, 0xFFFF, size) == 0;
  std::string message = written ? std::string() : session.KernelMessage();
  // Cleanup: a lock that is not released ends with the connection.
  (void)RecordWriteUnlock(c, 1, number);
  if (!written) {
    // After a failure: its error is the one to report, not the delete's.
    if (created) (void)RecordDelete(c, 1, number);
    return Failed(io, "cannot store program " + args[2] + ": " + message);
  }
  return Done(io, "program " + args[2] + " stored (" + std::to_string(text.size()) + " bytes)");
}

int ObjectGetCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 3) return Usage(io, "object get takes SERVER APP NAME");
  AdminSession session;
  if (!OpenSession(session, args[0], args[1])) return Failed(io, session.error());
  DvNumber number;
  if (!Find(session, args[2], kDvCategoryWww, &number)) {
    return Failed(io, "no object " + args[2] + ": " + session.error());
  }
  char* text = DefinitionLoad(session.handle(), number, kDvCategoryWww);
  if (text == nullptr) return Failed(io, "cannot read " + args[2] + ": " + session.KernelMessage());
  const char* body =
      DefinitionHeaderTest(text, nullptr, 0) ? text + DV_DEFINITION_HEADER_LENGTH : text;
  std::fwrite(body, 1, std::strlen(body), io.out);
  std::fflush(io.out);
  KernelFree(text);
  return 0;
}

int ObjectListCommand(const Arguments& args, const Streams& io) {
  if (args.size() != 2) return Usage(io, "object list takes SERVER APP");
  AdminSession session;
  if (!OpenSession(session, args[0], args[1])) return Failed(io, session.error());
  DvObjectEntry* list = nullptr;
  if (ObjectListGet(session.handle(), kDvCategoryWww, 0, &list) != 0) {
    return Failed(io, "cannot list the objects: " + session.KernelMessage());
  }
  for (const DvObjectEntry* entry = list; entry->number != DV_NO_NUMBER; ++entry) {
    std::fprintf(io.out, "%s\t%s\n", entry->name, KindName(entry->flags));
  }
  KernelFree(list);
  return 0;
}

int WebParamsCommand(const Arguments& args, const Streams& io) {
  int level = -1;
  int delete_log = -1;
  if (args.size() == 6) {
    for (size_t i = 2; i + 1 < args.size(); i += 2) {
      const std::string& value = args[i + 1];
      bool digit = value.size() == 1 && value[0] >= '0' && value[0] <= '3';
      if (args[i] == "--level" && digit) level = value[0] - '0';
      if (args[i] == "--delete-log" && (value == "0" || value == "1")) delete_log = value[0] - '0';
    }
  }
  if (level < 0 || delete_log < 0) {
    return Usage(io, "webparams takes SERVER APP --level 0..3 --delete-log 0|1");
  }
  AdminSession session;
  if (!OpenSession(session, args[0], args[1])) return Failed(io, session.error());
  void* c = session.handle();
  DvNumber number;
  if (ObjectFind(c, dv::kWebParametersObjectName, kDvCategorySetup, &number) != 0 &&
      ObjectCreate(c, dv::kWebParametersObjectName, kDvCategorySetup, &number) != 0) {
    return Failed(io, "cannot create _wparams: " + session.KernelMessage());
  }
  // Byte 0: the application has parameters of its own; 1: delete the log; 2: the level.
  const uint8_t bytes[3] = {1, static_cast<uint8_t>(delete_log), static_cast<uint8_t>(level)};
  if (VarLengthSet(c, 1, number, kDvObjColDefinition, 0xFFFF, 3) != 0 ||
      VarPartWrite(c, 1, number, kDvObjColDefinition, 0xFFFF, 0, 3, bytes) != 0) {
    return Failed(io, "cannot write _wparams: " + session.KernelMessage());
  }
  return Done(io, "web parameters of " + args[1] + ": level " + std::to_string(level) +
                      ", delete-log " + std::to_string(delete_log));
}

int RunDvadmin(const Arguments& argv, const Streams& io) {
  struct Entry {
    const char* noun;
    const char* verb;
    int (*run)(const Arguments&, const Streams&);
  };
  static const Entry kCommands[] = {
      {"server", "create", ServerCreateCommand}, {"app", "create", AppCreateCommand},
      {"user", "create", UserCreateCommand},     {"role", "create", RoleCreateCommand},
      {"role", "add", RoleAddCommand},           {"object", "put", ObjectPutCommand},
      {"object", "get", ObjectGetCommand},       {"object", "list", ObjectListCommand},
      {"program", "put", ProgramPutCommand},
      {"folder", "create", FolderCreateCommand}, {"folder", "put", FolderPutCommand},
  };
  if (std::getenv(kGatewayVariable) != nullptr) {
    std::fprintf(io.err, "dvadmin: %s is set: dvadmin does not run under a web server\n",
                 kGatewayVariable);
    return kExitRefused;
  }
  if (argv.empty()) {
    std::fputs(kUsage, io.err);
    return 2;
  }
  if (argv.size() == 1 && (argv[0] == "--help" || argv[0] == "-h" || argv[0] == "help")) {
    std::fputs(kUsage, io.out);
    return 0;
  }
  const char* root = std::getenv("DORVANE_ROOT");
  if (root == nullptr || *root == '\0') return Failed(io, "DORVANE_ROOT is not set");
  if (!argv.empty() && argv[0] == "webparams") {
    return WebParamsCommand(Arguments(argv.begin() + 1, argv.end()), io);
  }
  if (!argv.empty() && argv[0] == "sql")
    return SqlCommand(Arguments(argv.begin() + 1, argv.end()), io);
  if (!argv.empty() && argv[0] == "grant") {
    return GrantCommand(Arguments(argv.begin() + 1, argv.end()), io);
  }
  if (argv.size() >= 2) {
    for (const Entry& entry : kCommands) {
      if (argv[0] == entry.noun && argv[1] == entry.verb) {
        return entry.run(Arguments(argv.begin() + 2, argv.end()), io);
      }
    }
  }
  return Usage(io, "unknown command");
}

}  // namespace dvadmin
