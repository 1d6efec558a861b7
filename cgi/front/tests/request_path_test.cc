// The request path parser: one table of paths with the names or the fault they give, the
// edge cases of backquotes, extensions, lengths and missing parts among them.
#include <gtest/gtest.h>

#include <string>

#include "cgi/front/request_path.h"

namespace dv {
namespace {

struct PathCase {
  const char* path;
  RequestPathFault fault;
  const char* database;
  const char* application;
  const char* object;
  bool directories_read;
};

const std::string k31(31, 'd');
const std::string k32(32, 'd');
const std::string kPath31 = "/" + k31 + "/app/page.htd";
const std::string kPath32 = "/" + k32 + "/app/page.htd";
const std::string kApp32 = "/srv/" + k32 + "/page.htd";
const std::string kObject31 = "/srv/app/" + k31 + ".htd";
const std::string kObject32 = "/srv/app/" + k32 + ".htd";
const std::string kQuotedObject32 = "/srv/app/`" + k32 + "`.htd";

constexpr RequestPathFault kOk = RequestPathFault::kNone;
constexpr RequestPathFault kMalformed = RequestPathFault::kMalformed;

const PathCase kCases[] = {
    {"/srv/app/page.htd", kOk, "srv", "app", "page", true},
    {"/srv/app/my.page.htd", kOk, "srv", "app", "my.page", true},
    {"/srv/app/page.htd/extra", kOk, "srv", "app", "page", true},
    {"/srv/app/page.htd/more/and.more", kOk, "srv", "app", "page", true},
    {"/srv/app/page.", kOk, "srv", "app", "page", true},
    {"/srv/app/.htd", kOk, "srv", "app", "", true},
    {"//app/page.htd", kOk, "", "app", "page", true},
    {"/srv//page.htd", kOk, "srv", "", "page", true},
    {"/srv/app/page.dvc", kOk, "srv", "app", "page", true},
    {"/srv/app/page.whatever", kOk, "srv", "app", "page", true},
    // Backquotes: blanks, slashes and dots belong to the name.
    {"/`my srv`/`my/app`/`my page/x.y`.htd", kOk, "my srv", "my/app", "my page/x.y", true},
    {"/`s`/`a`/`o`.htd/extra", kOk, "s", "a", "o", true},
    {"/``/``/`o`.htd", kOk, "", "", "o", true},
    // A backquoted object without "." after it: the extension after its last ".".
    {"/srv/app/`my.page`", kOk, "srv", "app", "my", true},
    {"/srv/app/`my page`x.htd", kOk, "srv", "app", "my page`x", true},
    {"/srv/app/`nodot`", RequestPathFault::kNoExtension, "srv", "app", "", true},
    // Missing parts and backquotes.
    {"srv/app/page.htd", kMalformed, "", "", "", false},
    {"", kMalformed, "", "", "", false},
    {"/srv/app", kMalformed, "srv", "", "", false},
    {"/srv", kMalformed, "", "", "", false},
    {"/", kMalformed, "", "", "", false},
    {"/`srv/app/page.htd", kMalformed, "", "", "", false},
    {"/`srv`app/page.htd", kMalformed, "", "", "", false},
    {"/srv/`app`x/page.htd", kMalformed, "srv", "", "", false},
    {"/srv/app/`page.htd", kMalformed, "srv", "app", "", true},
    {"/srv/app/page", RequestPathFault::kNoExtension, "srv", "app", "", true},
    {"/srv/app/", RequestPathFault::kNoExtension, "srv", "app", "", true},
    {"/srv/app/page/x.htd", RequestPathFault::kNoExtension, "srv", "app", "", true},
    // Lengths: 31 bytes pass, 32 fail.
    {kPath31.c_str(), kOk, k31.c_str(), "app", "page", true},
    {kPath32.c_str(), RequestPathFault::kDatabaseTooLong, "", "", "", false},
    {kApp32.c_str(), RequestPathFault::kApplicationTooLong, "srv", "", "", false},
    {kObject31.c_str(), kOk, "srv", "app", k31.c_str(), true},
    {kObject32.c_str(), RequestPathFault::kObjectTooLong, "srv", "app", "", true},
    {kQuotedObject32.c_str(), RequestPathFault::kObjectTooLong, "srv", "app", "", true},
};

TEST(RequestPath, EachPathGivesItsNamesOrItsFault) {
  for (const PathCase& c : kCases) {
    SCOPED_TRACE(c.path);
    RequestPath path;
    EXPECT_EQ(ParseRequestPath(c.path, &path), c.fault);
    EXPECT_STREQ(path.database, c.database);
    EXPECT_STREQ(path.application, c.application);
    EXPECT_STREQ(path.object, c.object);
    EXPECT_EQ(path.directories_read, c.directories_read);
  }
}

TEST(RequestPath, NoPathIsMalformed) {
  RequestPath path;
  EXPECT_EQ(ParseRequestPath(nullptr, &path), kMalformed);
}

TEST(RequestPath, FaultsExplainThemselvesInTheLog) {
  EXPECT_STREQ(RequestPathFaultLine(RequestPathFault::kDatabaseTooLong),
               "  database name in the URL is too long\n");
  EXPECT_STREQ(RequestPathFaultLine(RequestPathFault::kApplicationTooLong),
               "  application name in the URL is too long\n");
  EXPECT_STREQ(RequestPathFaultLine(RequestPathFault::kObjectTooLong),
               "  WWW object name in the URL is too long\n");
  EXPECT_STREQ(RequestPathFaultLine(RequestPathFault::kNoExtension),
               "  the WWW object has'n the extension in the URL\n");
  EXPECT_EQ(RequestPathFaultLine(kMalformed), nullptr);
  EXPECT_EQ(RequestPathFaultLine(kOk), nullptr);
}

}  // namespace
}  // namespace dv
