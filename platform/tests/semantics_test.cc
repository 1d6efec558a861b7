// One table of registry and profile cases, run against the real Windows functions under
// Wine and against the POSIX store and profile reader natively, so both answer alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/profile_file.h"
#include "platform/registry.h"
#include "test_support.h"

namespace platform {
namespace {

enum class Op {
  // Registry, on key slot `slot`; paths are below the case's own test key.
  kCreate,        // a: path
  kOpen,          // a: path (read only)
  kOpenWritable,  // a: path
  kSetString,     // a: name, b: text
  kSetDword,      // a: name, number
  kSetBinary,     // a: name, b: hex bytes
  kGetString,     // a: name -> want
  kGetDword,      // a: name -> want (decimal)
  kGetBinary,     // a: name -> want (hex)
  kType,          // a: name -> want ("none", "string", "dword", "binary")
  kSubkeys,       // -> want ("A|b|c")
  kDeleteValue,   // a: name
  kDeleteTree,    // a: subkey
  // Profile files; the case's file unless `file` names another.
  kRawFile,        // b: the file's whole text
  kRead,           // a: section, b: key, c: default -> want
  kReadInt,        // a: section, b: key, number: default -> want (decimal)
  kKeys,           // a: section -> want ("k1|k2")
  kSections,       // -> want
  kWrite,          // a: section, b: key, c: value
  kDeleteKey,      // a: section, b: key
  kDeleteSection,  // a: section
  kFileHas,        // b: text the file must contain (ok = false: must not contain)
  kFileExists,     // ok: whether the file exists
};

struct Step {
  Op op;
  int slot = 0;
  RegistryRoot root = RegistryRoot::kCurrentUser;
  std::string file = {};
  std::string a = {};
  std::string b = {};
  std::string c = {};
  uint32_t number = 0;
  std::string want = {};
  bool ok = true;  // whether the operation succeeds
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

constexpr RegistryRoot kHKLM = RegistryRoot::kLocalMachine;

// The cases. Each runs in a fresh DORVANE_ROOT and below its own test key.
const std::vector<Case> kCases = {
    // --- Registry --------------------------------------------------------------------
    {"KeyNamesIgnoreCaseAndKeepTheirs",
     {{.op = Op::kCreate, .a = "Alpha\\Beta"},
      {.op = Op::kOpen, .a = "ALPHA\\beta"},
      {.op = Op::kCreate, .slot = 1, .a = "alpha\\BETA\\Gamma"},
      {.op = Op::kOpen, .a = ""},
      {.op = Op::kSubkeys, .want = "Alpha"},
      {.op = Op::kOpen, .a = "aLpHa\\BeTa"},
      {.op = Op::kSubkeys, .want = "Gamma"}}},
    {"SubkeysEnumerateSortedWithoutRegardToCase",
     {{.op = Op::kCreate, .a = "b"},
      {.op = Op::kCreate, .a = "A"},
      {.op = Op::kCreate, .a = "c"},
      {.op = Op::kCreate, .a = "_under"},
      {.op = Op::kCreate, .a = "Zeta"},
      {.op = Op::kCreate, .a = "čáp"},
      {.op = Op::kCreate, .a = "Čest"},
      {.op = Op::kCreate, .a = "a1"},
      {.op = Op::kOpen, .a = ""},
      {.op = Op::kSubkeys, .want = "_under|A|a1|b|c|Zeta|Čest|čáp"}}},
    {"CzechKeyNamesIgnoreCase",
     {{.op = Op::kCreate, .a = "Žluťoučký"},
      {.op = Op::kOpen, .a = "žLUŤOUČKÝ"},
      {.op = Op::kOpen, .a = ""},
      {.op = Op::kSubkeys, .want = "Žluťoučký"}}},
    {"ValueNamesIgnoreCase",
     {{.op = Op::kCreate, .a = ""},
      {.op = Op::kSetString, .a = "Path", .b = "first"},
      {.op = Op::kGetString, .a = "PATH", .want = "first"},
      {.op = Op::kSetString, .a = "path", .b = "second"},
      {.op = Op::kGetString, .a = "Path", .want = "second"},
      {.op = Op::kType, .a = "pAtH", .want = "string"}}},
    {"TypedValues",
     {{.op = Op::kCreate, .a = "Typed"},
      {.op = Op::kSetString, .a = "Text", .b = "Příliš \"quoted\" C:\\dir"},
      {.op = Op::kSetString, .a = "Empty", .b = ""},
      {.op = Op::kSetDword, .a = "Max", .number = 4294967295u},
      {.op = Op::kSetDword, .a = "Zero", .number = 0},
      {.op = Op::kSetBinary, .a = "Bytes", .b = "00ff100a0d22"},
      {.op = Op::kSetBinary, .a = "NoBytes", .b = ""},
      {.op = Op::kOpen, .slot = 1, .a = "typed"},
      {.op = Op::kGetString, .slot = 1, .a = "text", .want = "Příliš \"quoted\" C:\\dir"},
      {.op = Op::kGetString, .slot = 1, .a = "Empty", .want = ""},
      {.op = Op::kGetDword, .slot = 1, .a = "Max", .want = "4294967295"},
      {.op = Op::kGetDword, .slot = 1, .a = "Zero", .want = "0"},
      {.op = Op::kGetBinary, .slot = 1, .a = "Bytes", .want = "00ff100a0d22"},
      {.op = Op::kGetBinary, .slot = 1, .a = "NoBytes", .want = ""},
      {.op = Op::kType, .slot = 1, .a = "Text", .want = "string"},
      {.op = Op::kType, .slot = 1, .a = "Max", .want = "dword"},
      {.op = Op::kType, .slot = 1, .a = "Bytes", .want = "binary"}}},
    {"StringsKeepEveryCharacter",
     {{.op = Op::kCreate, .a = ""},
      {.op = Op::kSetString, .a = "nul", .b = std::string("a\0b", 3)},
      {.op = Op::kSetString, .a = "end", .b = std::string("ab\0", 3)},
      {.op = Op::kSetString, .a = "long", .b = std::string(100000, 'x')},
      {.op = Op::kSetString, .a = "lines", .b = "one\r\ntwo\tthree \"four\" \\five"},
      {.op = Op::kGetString, .a = "nul", .want = std::string("a\0b", 3)},
      {.op = Op::kGetString, .a = "end", .want = std::string("ab\0", 3)},
      {.op = Op::kGetString, .a = "long", .want = std::string(100000, 'x')},
      {.op = Op::kGetString, .a = "lines", .want = "one\r\ntwo\tthree \"four\" \\five"},
      {.op = Op::kSetString, .a = "big", .b = std::string(1024 * 1024 + 1, 'x'), .ok = false},
      {.op = Op::kType, .a = "big", .want = "none"}}},
    {"TypeMismatchFails",
     {{.op = Op::kCreate, .a = ""},
      {.op = Op::kSetString, .a = "Version", .b = "5"},
      {.op = Op::kSetDword, .a = "Timeout", .number = 700000},
      {.op = Op::kSetBinary, .a = "Blob", .b = "01020304"},
      {.op = Op::kGetDword, .a = "Version", .ok = false},
      {.op = Op::kGetBinary, .a = "Version", .ok = false},
      {.op = Op::kGetString, .a = "Timeout", .ok = false},
      {.op = Op::kGetBinary, .a = "Timeout", .ok = false},
      {.op = Op::kGetDword, .a = "Blob", .ok = false},
      {.op = Op::kGetString, .a = "Blob", .ok = false}}},
    {"WriteReplacesTheType",
     {{.op = Op::kCreate, .a = ""},
      {.op = Op::kSetString, .a = "v", .b = "text"},
      {.op = Op::kSetDword, .a = "V", .number = 7},
      {.op = Op::kType, .a = "v", .want = "dword"},
      {.op = Op::kGetString, .a = "v", .ok = false},
      {.op = Op::kGetDword, .a = "v", .want = "7"}}},
    {"DefaultValueHasTheEmptyName",
     {{.op = Op::kCreate, .a = "D"},
      {.op = Op::kType, .a = "", .want = "none"},
      {.op = Op::kSetString, .a = "", .b = "the default"},
      {.op = Op::kGetString, .a = "", .want = "the default"}}},
    {"MissingKeysAndValues",
     {{.op = Op::kOpen, .a = "Nowhere", .ok = false},
      {.op = Op::kCreate, .a = "Here"},
      {.op = Op::kOpen, .a = "Here\\Nowhere", .ok = false},
      {.op = Op::kGetString, .a = "none", .ok = false},
      {.op = Op::kGetDword, .a = "none", .ok = false},
      {.op = Op::kType, .a = "none", .want = "none"},
      {.op = Op::kDeleteValue, .a = "none", .ok = false},
      {.op = Op::kDeleteTree, .a = "none", .ok = false},
      {.op = Op::kSubkeys, .want = ""}}},
    {"CreateMakesTheParents",
     {{.op = Op::kCreate, .a = "One\\Two\\Three"},
      {.op = Op::kOpen, .a = "One"},
      {.op = Op::kSubkeys, .want = "Two"},
      {.op = Op::kOpen, .a = "One\\Two"},
      {.op = Op::kSubkeys, .want = "Three"},
      {.op = Op::kCreate, .a = "One\\Two\\Three"},
      {.op = Op::kOpen, .a = "One\\Two"},
      {.op = Op::kSubkeys, .want = "Three"}}},
    {"DeleteSubkeyTreeRemovesEverythingBelow",
     {{.op = Op::kCreate, .a = "T\\U\\V"},
      {.op = Op::kSetString, .a = "x", .b = "y"},
      {.op = Op::kCreate, .a = "T\\W"},
      {.op = Op::kCreate, .a = "Keep"},
      {.op = Op::kOpenWritable, .a = ""},
      {.op = Op::kDeleteTree, .a = "t"},
      {.op = Op::kSubkeys, .want = "Keep"},
      {.op = Op::kOpen, .slot = 1, .a = "T\\U\\V", .ok = false},
      {.op = Op::kOpenWritable, .a = ""},
      {.op = Op::kDeleteTree, .a = "T", .ok = false},
      {.op = Op::kCreate, .a = "P\\Q\\R"},
      {.op = Op::kOpenWritable, .a = ""},
      {.op = Op::kDeleteTree, .a = "p\\q"},
      {.op = Op::kOpen, .a = "P"},
      {.op = Op::kSubkeys, .want = ""}}},
    {"DeleteValue",
     {{.op = Op::kCreate, .a = ""},
      {.op = Op::kSetString, .a = "a", .b = "1"},
      {.op = Op::kSetString, .a = "b", .b = "2"},
      {.op = Op::kDeleteValue, .a = "A"},
      {.op = Op::kType, .a = "a", .want = "none"},
      {.op = Op::kGetString, .a = "b", .want = "2"},
      {.op = Op::kDeleteValue, .a = "a", .ok = false}}},
    {"KeyDeletedWhileOpenFails",
     {{.op = Op::kCreate, .slot = 1, .a = "Gone"},
      {.op = Op::kSetString, .slot = 1, .a = "v", .b = "1"},
      {.op = Op::kOpenWritable, .a = ""},
      {.op = Op::kDeleteTree, .a = "Gone"},
      {.op = Op::kGetString, .slot = 1, .a = "v", .ok = false},
      {.op = Op::kSetString, .slot = 1, .a = "v", .b = "2", .ok = false},
      {.op = Op::kSubkeys, .want = ""}}},
    {"ReadOnlyKeyRefusesWrites",
     {{.op = Op::kCreate, .a = "RO"},
      {.op = Op::kSetString, .a = "v", .b = "kept"},
      {.op = Op::kCreate, .a = "RO\\Sub"},
      {.op = Op::kOpen, .a = "RO"},
      {.op = Op::kSetString, .a = "v", .b = "lost", .ok = false},
      {.op = Op::kSetDword, .a = "n", .number = 1, .ok = false},
      {.op = Op::kDeleteValue, .a = "v", .ok = false},
      {.op = Op::kDeleteTree, .a = "Sub", .ok = false},
      {.op = Op::kGetString, .a = "v", .want = "kept"},
      {.op = Op::kSubkeys, .want = "Sub"}}},
    {"InvalidPathsAreRefused",
     {{.op = Op::kCreate, .a = "Double\\\\Backslash", .ok = false},
      {.op = Op::kCreate, .a = "Trailing\\", .ok = false},
      {.op = Op::kCreate, .a = std::string(256, 'k'), .ok = false},
      {.op = Op::kCreate, .a = std::string(255, 'k')},
      {.op = Op::kOpen, .a = ""},
      {.op = Op::kSubkeys, .want = std::string(255, 'k')}}},
    {"LocalMachineServerKey",
     {{.op = Op::kCreate, .root = kHKLM, .a = "Database\\demo"},
      {.op = Op::kSetString, .a = "Version", .b = "5"},
      {.op = Op::kSetString, .a = "Path", .b = "/var/lib/dorvane/demo.db"},
      {.op = Op::kOpen, .root = kHKLM, .a = "database\\DEMO"},
      {.op = Op::kGetString, .a = "version", .want = "5"},
      {.op = Op::kGetString, .a = "path", .want = "/var/lib/dorvane/demo.db"},
      {.op = Op::kOpen, .root = kHKLM, .a = "Database\\other", .ok = false},
      {.op = Op::kOpen, .a = "Database\\demo", .ok = false}}},  // not under HKCU

    // --- Profile files ---------------------------------------------------------------
    {"ProfileNamesIgnoreCaseAndValuesAreTrimmed",
     {{.op = Op::kRawFile,
       .b = "[Logging]\r\nDirectory = C:\\logs \r\n  Level\t=\tdebug\t\r\nDeleteLog=1\r\n"},
      {.op = Op::kRead, .a = "logging", .b = "DIRECTORY", .c = "-", .want = "C:\\logs"},
      {.op = Op::kRead, .a = "LOGGING", .b = "level", .c = "-", .want = "debug"},
      {.op = Op::kReadInt, .a = "Logging", .b = "deletelog", .number = 7, .want = "1"}}},
    {"ProfileQuotes",
     {{.op = Op::kRawFile,
       .b = "[q]\n"
            "double=\"quoted value\"\n"
            "single='single'\n"
            "open=\"unbalanced\n"
            "empty=\"\"\n"
            "inner=\"a\"b\"\n"
            "padded = \" padded \" \n"
            "mixed=\"x'\n"
            "one=\"\n"},
      {.op = Op::kRead, .a = "q", .b = "double", .want = "quoted value"},
      {.op = Op::kRead, .a = "q", .b = "single", .want = "single"},
      {.op = Op::kRead, .a = "q", .b = "open", .want = "\"unbalanced"},
      {.op = Op::kRead, .a = "q", .b = "empty", .c = "-", .want = ""},
      {.op = Op::kRead, .a = "q", .b = "inner", .want = "a\"b"},
      {.op = Op::kRead, .a = "q", .b = "padded", .want = " padded "},
      {.op = Op::kRead, .a = "q", .b = "mixed", .want = "\"x'"},
      {.op = Op::kRead, .a = "q", .b = "one", .want = "\""}}},
    {"ProfileDefaults",
     {{.op = Op::kRead, .a = "s", .b = "k", .c = "fallback", .want = "fallback"},
      {.op = Op::kReadInt, .a = "s", .b = "k", .number = 42, .want = "42"},
      {.op = Op::kRawFile, .b = "[s]\nk=v\nempty=\n"},
      {.op = Op::kRead, .a = "s", .b = "other", .c = "fb  ", .want = "fb"},
      {.op = Op::kRead, .a = "t", .b = "k", .c = "fb", .want = "fb"},
      {.op = Op::kRead, .a = "s", .b = "empty", .c = "fb", .want = ""},
      {.op = Op::kReadInt, .a = "s", .b = "empty", .number = 42, .want = "42"},
      {.op = Op::kReadInt, .a = "s", .b = "missing", .number = 42, .want = "42"}}},
    {"ProfileFirstOccurrenceWins",
     {{.op = Op::kRawFile, .b = "[s]\nk=1\nk=2\n[other]\nk=9\n[S]\nk=3\nlater=4\n"},
      {.op = Op::kRead, .a = "s", .b = "k", .want = "1"},
      {.op = Op::kRead, .a = "other", .b = "k", .want = "9"},
      {.op = Op::kRead, .a = "s", .b = "later", .c = "none", .want = "none"}}},
    {"ProfileCommentsAndLinesWithoutEquals",
     {{.op = Op::kRawFile, .b = "; head\n[s]\n;hidden=1\n  ; note\nplain line\nk=v\n"},
      {.op = Op::kRead, .a = "s", .b = "k", .want = "v"},
      {.op = Op::kRead, .a = "s", .b = "plain line", .c = "none", .want = "none"},
      {.op = Op::kKeys, .a = "s", .want = "k"}}},
    {"ProfileListsKeysAndSectionsInFileOrder",
     {{.op = Op::kRawFile, .b = "[Zeta]\nb=1\nA=2\nc=3\n[alpha]\nx=1\n[Mid]\n"},
      {.op = Op::kKeys, .a = "zeta", .want = "b|A|c"},
      {.op = Op::kKeys, .a = "Mid", .want = ""},
      {.op = Op::kKeys, .a = "missing", .want = ""},
      {.op = Op::kSections, .want = "Zeta|alpha|Mid"}}},
    {"ProfileSectionHeaders",
     {{.op = Op::kRawFile, .b = "  [ Spaced ]  \nk=1\n[Tail]junk\nk=2\n"},
      {.op = Op::kRead, .a = "spaced", .b = "k", .want = "1"},
      {.op = Op::kRead, .a = "tail", .b = "k", .want = "2"},
      {.op = Op::kSections, .want = "Spaced|Tail"}}},
    {"ProfileLineForms",
     {{.op = Op::kRawFile,
       .b = "before=outside\n[s]\nmy key = two words\nexpr=a=b=c\ncomment=v ; not a comment\n"
            "empty=\n[nobracket\nk=in\n"},
      {.op = Op::kRead, .a = "s", .b = "before", .c = "none", .want = "none"},
      {.op = Op::kRead, .a = "s", .b = "MY KEY", .want = "two words"},
      {.op = Op::kRead, .a = "s", .b = "expr", .want = "a=b=c"},
      {.op = Op::kRead, .a = "s", .b = "comment", .want = "v ; not a comment"},
      {.op = Op::kRead, .a = "nobracket", .b = "k", .c = "none", .want = "none"},
      {.op = Op::kRead, .a = "s", .b = "k", .want = "in"},  // "[nobracket" is no header
      {.op = Op::kKeys, .a = "s", .want = "my key|expr|comment|empty|k"}}},
    {"ProfileDuplicates",
     {{.op = Op::kRawFile, .b = "[a]\nk=1\nK=2\n[A]\nj=3\n[b]\n"},
      {.op = Op::kKeys, .a = "a", .want = "k|K"},
      {.op = Op::kSections, .want = "a|A|b"},
      {.op = Op::kWrite, .a = "A", .b = "k", .c = "new"},
      {.op = Op::kRead, .a = "a", .b = "k", .want = "new"},
      {.op = Op::kWrite, .a = "a", .b = "j", .c = "first"},
      {.op = Op::kRead, .a = "a", .b = "j", .want = "first"},
      {.op = Op::kDeleteSection, .a = "a"},
      {.op = Op::kSections, .want = "A|b"}}},
    {"ProfileIntegerEdges",
     {{.op = Op::kRawFile,
       .b = "[n]\nhex=0x10\nhuge=99999999999\nminus=-\nspace=- 5\nbin=0b101\noct=0o17\n"
            "zero=010\nneghex=-0X1f\nbare=0x\nbadhex=0xg\nsplit=12 34\n"
            "p1=0X10\np2=-0x10\np3=+0x10\np4=0B11\np5=0O7\np6=0xFFFFFFFF\np7=0x100000005\n"
            "p8=0b102\np9=0x1G\np10=-2147483649\np11=0o8\n"},
      {.op = Op::kReadInt, .a = "n", .b = "p1", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "p2", .number = 1, .want = "-16"},
      {.op = Op::kReadInt, .a = "n", .b = "p3", .number = 1, .want = "16"},
      {.op = Op::kReadInt, .a = "n", .b = "p4", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "p5", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "p6", .number = 1, .want = "-1"},
      {.op = Op::kReadInt, .a = "n", .b = "p7", .number = 1, .want = "5"},
      {.op = Op::kReadInt, .a = "n", .b = "p8", .number = 1, .want = "2"},
      {.op = Op::kReadInt, .a = "n", .b = "p9", .number = 1, .want = "1"},
      {.op = Op::kReadInt, .a = "n", .b = "p10", .number = 1, .want = "2147483647"},
      {.op = Op::kReadInt, .a = "n", .b = "p11", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "hex", .number = 1, .want = "16"},
      {.op = Op::kReadInt, .a = "n", .b = "huge", .number = 1, .want = "1215752191"},
      {.op = Op::kReadInt, .a = "n", .b = "bin", .number = 1, .want = "5"},
      {.op = Op::kReadInt, .a = "n", .b = "oct", .number = 1, .want = "15"},
      {.op = Op::kReadInt, .a = "n", .b = "zero", .number = 1, .want = "10"},
      {.op = Op::kReadInt, .a = "n", .b = "neghex", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "bare", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "badhex", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "split", .number = 1, .want = "12"},
      {.op = Op::kReadInt, .a = "n", .b = "minus", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "space", .number = 1, .want = "0"},
      {.op = Op::kReadInt,
       .a = "n",
       .b = "missing",
       .number = static_cast<uint32_t>(-3),
       .want = "-3"},
      {.op = Op::kRead, .a = "n", .b = "missing", .c = "fb\t ", .want = "fb\t"}}},
    {"ProfileWriteKeepsTheOtherLines",
     {{.op = Op::kRawFile,
       .b = "; settings\r\n[Logging]\r\nDirectory=old\r\n; keep me\r\nLevel=none\r\n\r\n"
            "[Performance]\r\nMaxConnections=5\r\n"},
      {.op = Op::kWrite, .a = "logging", .b = "directory", .c = "new"},
      {.op = Op::kWrite, .a = "Logging", .b = "DeleteLog", .c = "1"},
      {.op = Op::kWrite, .a = "ErrorHTTPCodes", .b = "62", .c = "400"},
      {.op = Op::kRead, .a = "Logging", .b = "Directory", .want = "new"},
      {.op = Op::kRead, .a = "Logging", .b = "Level", .want = "none"},
      {.op = Op::kRead, .a = "Logging", .b = "DeleteLog", .want = "1"},
      {.op = Op::kRead, .a = "Performance", .b = "MaxConnections", .want = "5"},
      {.op = Op::kRead, .a = "ErrorHTTPCodes", .b = "62", .want = "400"},
      {.op = Op::kKeys, .a = "Logging", .want = "Directory|Level|DeleteLog"},
      {.op = Op::kSections, .want = "Logging|Performance|ErrorHTTPCodes"},
      {.op = Op::kFileHas, .b = "; keep me"},
      {.op = Op::kFileHas, .b = "Directory=old", .ok = false}}},
    {"ProfileWriteCreatesTheFile",
     {{.op = Op::kFileExists, .ok = false},
      {.op = Op::kWrite, .a = "Logging", .b = "Level", .c = "debug"},
      {.op = Op::kFileExists},
      {.op = Op::kRead, .a = "logging", .b = "level", .want = "debug"},
      {.op = Op::kWrite, .a = "Logging", .b = "Level", .c = "  \"spaced\"  "},
      {.op = Op::kRead, .a = "logging", .b = "level", .want = "spaced"},
      {.op = Op::kWrite, .a = "Logging", .b = "Directory", .c = ""},
      {.op = Op::kRead, .a = "logging", .b = "directory", .c = "fb", .want = ""}}},
    {"ProfileDeletes",
     {{.op = Op::kRawFile, .b = "[a]\nk=1\nj=2\n[b]\nk=3\n[c]\nk=4\n"},
      {.op = Op::kDeleteKey, .a = "A", .b = "K"},
      {.op = Op::kRead, .a = "a", .b = "k", .c = "gone", .want = "gone"},
      {.op = Op::kRead, .a = "a", .b = "j", .want = "2"},
      {.op = Op::kDeleteKey, .a = "a", .b = "never"},
      {.op = Op::kDeleteSection, .a = "B"},
      {.op = Op::kRead, .a = "b", .b = "k", .c = "gone", .want = "gone"},
      {.op = Op::kRead, .a = "c", .b = "k", .want = "4"},
      {.op = Op::kSections, .want = "a|c"},
      {.op = Op::kDeleteSection, .a = "never"},
      {.op = Op::kSections, .want = "a|c"}}},
    {"ProfileMissingFile",
     {{.op = Op::kKeys, .a = "s", .want = ""},
      {.op = Op::kSections, .want = ""},
      {.op = Op::kDeleteKey, .a = "s", .b = "k"},
      {.op = Op::kDeleteSection, .a = "s"},
      {.op = Op::kFileExists, .ok = false}}},
    {"ProfileIntegers",
     {{.op = Op::kRawFile,
       .b = "[n]\nplain=42\nspaced=  17  \nnegative=-7\nplus=+5\ntrailing=12abc\n"
            "letters=abc\nquoted=\"88\"\n"},
      {.op = Op::kReadInt, .a = "n", .b = "plain", .number = 1, .want = "42"},
      {.op = Op::kReadInt, .a = "n", .b = "spaced", .number = 1, .want = "17"},
      {.op = Op::kReadInt, .a = "n", .b = "negative", .number = 1, .want = "-7"},
      {.op = Op::kReadInt, .a = "n", .b = "plus", .number = 1, .want = "5"},
      {.op = Op::kReadInt, .a = "n", .b = "trailing", .number = 1, .want = "12"},
      {.op = Op::kReadInt, .a = "n", .b = "letters", .number = 1, .want = "0"},
      {.op = Op::kReadInt, .a = "n", .b = "quoted", .number = 1, .want = "88"}}},
    {"ProfileBareNameLivesInTheWindowsDirectory",
     {{.op = Op::kWrite, .file = "dvtest.ini", .a = "s", .b = "k", .c = "v"},
      {.op = Op::kRead, .file = "dvtest.ini", .a = "s", .b = "k", .want = "v"},
      {.op = Op::kFileExists, .file = "<root>/dvtest.ini"}}},
    {"ProfileRefusesWritesThatWouldNotReadBack",
     {{.op = Op::kWrite, .a = "s", .b = "k", .c = "one\r\n[s]\r\nk=two", .ok = false},
      {.op = Op::kWrite, .a = "s", .b = "k=x", .c = "v", .ok = false},
      {.op = Op::kWrite, .a = "s]", .b = "k", .c = "v", .ok = false},
      {.op = Op::kWrite, .a = "s", .b = "", .c = "v", .ok = false},
      {.op = Op::kWrite, .a = "s", .b = ";k", .c = "v", .ok = false},
      {.op = Op::kWrite, .a = "s\n[t", .b = "k", .c = "v", .ok = false},
      {.op = Op::kFileExists, .ok = false}}},
};

// Test names and failure messages show the case by its name.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 15]);
  }
  return text;
}

std::vector<uint8_t> Bytes(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : "|") + items[i];
  return text;
}

const char* TypeWord(RegistryValueType type) {
  static const char* const kWords[] = {"none", "string", "dword", "binary", "other"};
  return kWords[static_cast<int>(type)];
}

// The test key of one case: below Software\DorvaneTest of each root, named by the case
// and the process, so that parallel runs and reruns never meet.
constexpr const char kTestParent[] = "Software\\DorvaneTest";

class SemanticsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    root_ = platform_test::FreshScratchDirectory(GetParam().name);
    platform_test::SetEnvironment("DORVANE_ROOT", root_);
    unique_ = std::string(GetParam().name) + "-" + platform_test::ProcessTag();
  }

  void TearDown() override {
    for (RegistryRoot root : {RegistryRoot::kCurrentUser, RegistryRoot::kLocalMachine}) {
      RegistryKey parent;
      // Cleanup: a key that is not there is gone already.
      if (parent.Open(root, kTestParent, true)) (void)parent.DeleteSubkeyTree(unique_);
    }
  }

  std::string KeyPath(const std::string& below) const {
    std::string path = std::string(kTestParent) + "\\" + unique_;
    return below.empty() ? path : path + "\\" + below;
  }

  std::string FilePath(const Step& step) const {
    if (step.file.empty()) return JoinPath(root_, std::string(GetParam().name) + ".ini");
    const std::string kRootMark = "<root>/";
    if (step.file.rfind(kRootMark, 0) == 0)
      return JoinPath(root_, step.file.substr(kRootMark.size()));
    return step.file;
  }

  void Run(const Step& step) {
    RegistryKey& key = keys_[step.slot];
    const std::string file = FilePath(step);
    bool ok = true;
    std::string got;
    bool compare = !step.want.empty() || step.ok;
    switch (step.op) {
      case Op::kCreate:
        ok = key.Create(step.root, KeyPath(step.a));
        compare = false;
        break;
      case Op::kOpen:
      case Op::kOpenWritable:
        ok = key.Open(step.root, KeyPath(step.a), step.op == Op::kOpenWritable);
        compare = false;
        break;
      case Op::kSetString:
        ok = key.SetString(step.a, step.b);
        compare = false;
        break;
      case Op::kSetDword:
        ok = key.SetDword(step.a, step.number);
        compare = false;
        break;
      case Op::kSetBinary:
        ok = key.SetBinary(step.a, Bytes(step.b));
        compare = false;
        break;
      case Op::kGetString:
        ok = key.QueryString(step.a, &got);
        break;
      case Op::kGetDword: {
        uint32_t number = 0;
        ok = key.QueryDword(step.a, &number);
        got = std::to_string(number);
        break;
      }
      case Op::kGetBinary: {
        std::vector<uint8_t> bytes;
        ok = key.QueryBinary(step.a, &bytes);
        got = Hex(bytes);
        break;
      }
      case Op::kType:
        got = TypeWord(key.ValueType(step.a));
        break;
      case Op::kSubkeys: {
        std::vector<std::string> names;
        std::string name;
        for (uint32_t i = 0; key.EnumerateSubkey(i, &name); ++i) names.push_back(name);
        got = Joined(names);
        break;
      }
      case Op::kDeleteValue:
        ok = key.DeleteValue(step.a);
        compare = false;
        break;
      case Op::kDeleteTree:
        ok = key.DeleteSubkeyTree(step.a);
        compare = false;
        break;
      case Op::kRawFile:
        ok = platform_test::WriteRawFile(file, step.b);
        compare = false;
        break;
      case Op::kRead:
        got = ProfileReadString(file, step.a, step.b, step.c);
        break;
      case Op::kReadInt:
        got = std::to_string(ProfileReadInt(file, step.a, step.b, static_cast<int>(step.number)));
        break;
      case Op::kKeys:
        got = Joined(ProfileListKeys(file, step.a));
        break;
      case Op::kSections:
        got = Joined(ProfileListSections(file));
        break;
      case Op::kWrite:
        ok = ProfileWriteString(file, step.a, step.b, step.c);
        compare = false;
        break;
      case Op::kDeleteKey:
        ok = ProfileDeleteKey(file, step.a, step.b);
        compare = false;
        break;
      case Op::kDeleteSection:
        ok = ProfileDeleteSection(file, step.a);
        compare = false;
        break;
      case Op::kFileHas:
        ok = platform_test::ReadRawFile(file).find(step.b) != std::string::npos;
        compare = false;
        break;
      case Op::kFileExists:
        ok = FileExists(file);
        compare = false;
        break;
    }
    EXPECT_EQ(ok, step.ok) << RegistryLastError();
    if (compare && ok) {
      EXPECT_EQ(got, step.want);
    }
  }

  std::string root_;
  std::string unique_;
  RegistryKey keys_[2];
};

TEST_P(SemanticsTest, Steps) {
  const std::vector<Step>& steps = GetParam().steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    Run(steps[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SemanticsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace platform
