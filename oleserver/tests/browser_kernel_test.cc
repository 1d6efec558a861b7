// The browser's work on a fixture server: connecting (and a refused login), the disconnect
// question, applications, folders in both folder modes, "..", the enumeration without the
// kernel's cached table, and the folders of an application whose name holds double quotes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "oleserver/browser_session.h"
#include "oleserver/folder_query.h"
#include "oleserver/item_param.h"
#include "oleserver/object_enumerator.h"
#include "oleserver/server_limits.h"
#include "outside/dvkernel/testing/connected_server.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace dv::ole {
namespace {

// The operating system account, whom the network login logs in.
std::string Account() {
#if defined(_WIN32)
  // Room for the longest Windows user name, 256 characters, and its terminator. A failed call
  // gives an empty string, which the network login test rejects before using it.
  char name[257];
  DWORD size = sizeof(name);
  return GetUserNameA(name, &size) ? std::string(name) : std::string();
#else
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  // Both conditions are needed: getpwuid_r returns 0 with a null result when the user has no
  // entry.
  if (getpwuid_r(geteuid(), &entry, buffer, sizeof(buffer), &found) != 0 || found == nullptr) {
    return std::string();
  }
  // The name points into the local buffer, so it is copied into the returned string before the
  // buffer goes away.
  return found->pw_name;
#endif
}

// Records what the browser asks of the presentation library and answers as told.
class RecordingPrompts : public BrowserPrompts {
 public:
  void ShowStatusString(int id) override { log.push_back("string " + std::to_string(id)); }
  void ShowStatusMessage(int id) override { log.push_back("message " + std::to_string(id)); }
  // Counted instead of logged, so that tests comparing the whole log do not depend on how often
  // the status is refreshed.
  void UpdateConnectionStatus(void*) override { ++status_updates; }
  void ShowKernelError(void*, int error) override { log.push_back("error " + std::to_string(error)); }
  void ShowLastKernelError(void*) override { log.push_back("last error"); }
  void ShowOutOfMemory() override { log.push_back("out of memory"); }
  bool LoginDialogWanted() override { return login_dialog; }
  int AskLogin(void* connection, const std::string& server) override {
    // The attempt is logged before the answer is worked out, so a refused login leaves its line
    // too. With login_answer true the owner is really logged in on the connection, and 1 is
    // returned only if the kernel accepts that.
    log.push_back("login " + server);
    return login_answer && OwnerLogin(connection) == 0 ? 1 : 0;
  }
  int AskConfirmation(const std::string& text) override {
    log.push_back("ask " + text);
    return answer;
  }
  void SetKernelStatus(int value) override { log.push_back("kernel status " + std::to_string(value)); }

  // Compares whole lines, so a test must give the full text, including the server name or number.
  bool Logged(const std::string& line) const {
    for (const std::string& l : log) {
      if (l == line) return true;
    }
    return false;
  }

  std::vector<std::string> log;
  int status_updates = 0;
  bool login_dialog = true;
  bool login_answer = true;
  int answer = 1;
};

class BrowserKernelTest : public scratch::ConnectedServerTest {
 protected:
  BrowserKernelTest() : ConnectedServerTest("olebrowser", "Shop") {}

  // Closes the browser's connection before the base fixture is taken down. The result is ignored
  // because some tests never open this connection or have already closed it.
  void TearDown() override {
    (void)ConnectionClose(browser_.handle());
    ConnectedServerTest::TearDown();
  }

  // Records the parent twice: by name in the folder's definition and by number through Move. The
  // two must agree, since FolderChildren looks parents up by name while FolderParent answers with
  // numbers. The name must fit in kParentNameLength bytes, as the copy below does not check it.
  DvNumber Folder(const char* name, DvNumber parent, const char* parent_name) {
    DvNumber number = DV_NO_NUMBER;
    EXPECT_EQ(ObjectCreate(connection(), name, kKindFolder, &number), 0) << name;
    // Zero-filled, so a name shorter than the field is padded with zero bytes.
    char field[kParentNameLength] = {};
    std::memcpy(field, parent_name, std::strlen(parent_name));
    // Blanks fill the definition up to kParentNameOffset; the next write puts the name field right
    // behind them.
    EXPECT_EQ(VarPartWrite(connection(), 1, number, 6, 0xFFFF, 0, kParentNameOffset,
                           std::string(kParentNameOffset, ' ').data()), 0);
    EXPECT_EQ(VarPartWrite(connection(), 1, number, 6, 0xFFFF, kParentNameOffset,
                           kParentNameLength, field), 0);
    Move(number, parent);
    return number;
  }

  DvNumber Object(const char* name, int category, DvNumber folder) {
    DvNumber number = DV_NO_NUMBER;
    EXPECT_EQ(ObjectCreate(connection(), name, category, &number), 0) << name;
    Move(number, folder);
    return number;
  }

  void Move(DvNumber number, DvNumber folder) {
    // The attribute is written through a pointer, so the number first goes into a 16-bit variable
    // of its own. Folder 0 is the application's top level.
    uint16_t value = folder;
    EXPECT_EQ(AttributeWrite(connection(), 1, number, 4, 0xFFFF, &value), 0);
  }

  // Shop: folders Archive (empty) and Reports at the top, Yearly inside Reports; the view
  // Orders and the table Items at the top, the view Sales and the cursor Late in Reports,
  // the view Summary in Yearly.
  void BuildShop() {
    archive_ = Folder("Archive", 0, ".");
    reports_ = Folder("Reports", 0, ".");
    // Reports must exist by now, because its number is passed as the parent. Its name is given in
    // capitals although the folder was created as "Reports".
    yearly_ = Folder("Yearly", reports_, "REPORTS");
    Object("Orders", kKindView, 0);
    Object("Sales", kKindView, reports_);
    Object("Late", kKindCursor, reports_);
    Object("Summary", kKindView, yearly_);
    uint32_t result = 0;
    // The table is made through SQL and never moved, so it stays at the top level. A failed ASSERT
    // here leaves BuildShop but not the calling test.
    ASSERT_EQ(SqlExecute(connection(), "CREATE TABLE Items (id INTEGER)", &result), 0);
  }

  // Connects the browser's own connection, logged in as the owner.
  BrowserSession& Connected() {
    prompts_.login_dialog = true;
    // EXPECT instead of ASSERT, because a function that returns a value cannot use ASSERT; a
    // caller that needs the connection has to check it.
    EXPECT_TRUE(session_.ConnectToServer(server_));
    return session_;
  }

  // "text" of each node, "+" after the text for a placeholder.
  static std::vector<std::string> Texts(const std::vector<BrowserNode>& nodes) {
    std::vector<std::string> out;
    for (const BrowserNode& node : nodes) out.push_back(node.text + (node.placeholder ? "+" : ""));
    return out;
  }

  scratch::ConnectionBlock browser_;
  RecordingPrompts prompts_;
  // Must stay declared after browser_ and prompts_: members are built in declaration order, and
  // the session is constructed from both.
  BrowserSession session_{browser_.handle(), prompts_};
  DvNumber archive_ = 0, reports_ = 0, yearly_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(BrowserKernelTest, ConnectsThroughTheLoginDialogAndShowsTheSteps) {
  ASSERT_TRUE(Connected().connected());
  EXPECT_EQ(session_.open_server(), server_);
  // Comparing the whole log fixes the order of the steps and rules out further prompts. The login
  // line appears because no user named after the system account has been created here.
  EXPECT_EQ(prompts_.log,
            (Lines{"string 2738", "login " + server_, "message 1255", "kernel status 6"}));
  EXPECT_GE(prompts_.status_updates, 1);
}

TEST_F(BrowserKernelTest, RefusedLoginClosesTheConnection) {
  prompts_.login_answer = false;
  EXPECT_FALSE(session_.ConnectToServer(server_));
  EXPECT_FALSE(session_.connected());
  EXPECT_TRUE(prompts_.Logged("login " + server_));
  EXPECT_FALSE(prompts_.Logged("kernel status 6"));
  EXPECT_GE(prompts_.status_updates, 2);
  DvObjectEntry* list = nullptr;
  // Asks the kernel through the handle itself, so the test does not rest on the session's own idea
  // of being connected.
  EXPECT_NE(ObjectListGet(browser_.handle(), kKindApplication, 0, &list), 0);

  // Without a login dialog a failed network login leaves the connection open.
  prompts_.login_dialog = false;
  ASSERT_TRUE(session_.ConnectToServer(server_));
  EXPECT_STREQ(LoginNameGet(browser_.handle()), "");
  // An unknown server fails with the kernel's error shown.
  BrowserSession other(browser_.handle(), prompts_);
  EXPECT_FALSE(other.ConnectToServer("nosuchserver"));
  EXPECT_TRUE(prompts_.Logged("error 11"));
}

TEST_F(BrowserKernelTest, NetworkLoginNeedsNoDialog) {
  std::string account = Account();
  ASSERT_FALSE(account.empty());
  // The user must exist before the session connects, since it is what the network login finds. The
  // login dialog stays allowed, so the missing "login" line below shows that it was not needed.
  ASSERT_EQ(UserCreate(connection(), account.c_str(), "", "", "", "", nullptr, nullptr), 0);
  ASSERT_TRUE(session_.ConnectToServer(server_));
  EXPECT_FALSE(prompts_.Logged("login " + server_));
  EXPECT_EQ(NameCompare(LoginNameGet(browser_.handle()), account.c_str()), 0);
}

TEST_F(BrowserKernelTest, NoToTheDisconnectQuestionKeepsTheServer) {
  Connected();
  prompts_.answer = kAnswerNo;
  EXPECT_FALSE(session_.ConfirmDisconnect());
  EXPECT_TRUE(session_.connected());
  // The question is string 3151, the server name and a question mark, so this text must follow the
  // string table letter for letter.
  EXPECT_TRUE(prompts_.Logged("ask Do you realy want to disconnect server " + server_ + "?"));
  int selected = -1;
  // The application is asked for as "shop" and found as "Shop", which shows that the preselection
  // ignores case.
  EXPECT_EQ(Texts(session_.Applications("shop", &selected)), (Lines{"Shop+"}));
  EXPECT_EQ(selected, 0);

  prompts_.answer = 1;
  EXPECT_TRUE(session_.ConfirmDisconnect());
  EXPECT_FALSE(session_.connected());
  EXPECT_TRUE(prompts_.Logged("kernel status 0"));
  EXPECT_TRUE(session_.Applications("shop", &selected).empty());
  // The earlier call left 0 here, so -1 proves that the empty list resets the selection.
  EXPECT_EQ(selected, -1);
}

TEST_F(BrowserKernelTest, ApplicationsSortedInDisplayForm) {
  DvNumber number = 0;
  ASSERT_EQ(ObjectCreate(connection(), "ALFA", kKindApplication, &number), 0);
  // Reuses the variable, which from here on holds the number of "zeta"; the parameter check below
  // relies on that.
  ASSERT_EQ(ObjectCreate(connection(), "zeta", kKindApplication, &number), 0);
  Connected();
  int selected = -1;
  std::vector<BrowserNode> apps = session_.Applications("zeta", &selected);
  EXPECT_EQ(Texts(apps), (Lines{"Alfa+", "Shop+", "Zeta+"}));
  // An index into the sorted result: Alfa is 0, Shop 1 and Zeta 2, although Zeta was asked for in
  // small letters.
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(ParamKind(apps[2].param), kKindApplication);
  EXPECT_EQ(apps[2].param, MakeItemParam(kKindApplication, number));
  EXPECT_FALSE(session_.OpenApplication("Nosuch", 999));
  EXPECT_TRUE(prompts_.Logged("last error"));
  // The number comes out of the item's parameter, the same value that MakeItemParam packed
  // together with the kind.
  EXPECT_TRUE(session_.OpenApplication("Shop", ParamIndex(apps[1].param)));
  EXPECT_EQ(session_.application(), "Shop");
}

TEST_F(BrowserKernelTest, FoldersUponCategories) {
  BuildShop();
  Connected();
  ASSERT_TRUE(session_.OpenApplication("Shop", 1));
  session_.set_folders_upon_categories(true);
  EXPECT_EQ(Texts(session_.ApplicationNode()),
            (Lines{"Archive", "Reports+", "Views", "Tables", "Cursors"}));
  // The contents leave out the empty Archive, which the tree node above still shows without an
  // expand mark.
  EXPECT_EQ(Texts(session_.ApplicationContents()),
            (Lines{"..", "Reports", "Views", "Tables", "Cursors"}));
  // Reports holds no table, so that category is missing. Yearly gets its mark although it has no
  // subfolder, because the view Summary lies in it.
  EXPECT_EQ(Texts(session_.FolderNode(reports_)), (Lines{"Yearly+", "Views", "Cursors"}));
  EXPECT_EQ(Texts(session_.FolderContents(reports_)), (Lines{"..", "Yearly", "Views", "Cursors"}));
  std::vector<BrowserNode> views = session_.CategoryContents(kKindView, reports_);
  // Lists the direct members of the folder; Summary, one level down in Yearly, does not appear.
  EXPECT_EQ(Texts(views), (Lines{"..", "Sales"}));
  EXPECT_EQ(views[0].param, kParentRowParam);
  EXPECT_EQ(ParamKind(views[1].param), kKindView);
  std::vector<BrowserNode> nodes = session_.FolderNode(reports_);
  EXPECT_EQ(nodes[0].param, MakeItemParam(kKindFolder, yearly_));
  // A category's parameter carries the listed kind where a folder's carries its number.
  EXPECT_EQ(nodes[2].param, MakeItemParam(kKindCategory, kKindCursor));
}

TEST_F(BrowserKernelTest, CategoriesFirst) {
  BuildShop();
  Connected();
  ASSERT_TRUE(session_.OpenApplication("Shop", 1));
  session_.set_folders_upon_categories(false);
  // In this mode the marks on the categories stand for the folders below them; the application
  // without folders in the next test shows none.
  EXPECT_EQ(Texts(session_.ApplicationNode()), (Lines{"Views+", "Tables+", "Cursors+"}));
  EXPECT_EQ(Texts(session_.RootFolders()), (Lines{"Archive", "Reports+"}));
  EXPECT_EQ(Texts(session_.ApplicationContents()), (Lines{"..", "Views", "Tables", "Cursors"}));
  // Archive is left out because neither it nor a folder inside it has anything to show.
  EXPECT_EQ(Texts(session_.CategoryContents(kKindView, 0)), (Lines{"..", "Reports", "Orders"}));
  // Reports holds no table but a further folder.
  EXPECT_EQ(Texts(session_.CategoryContents(kKindTable, 0)), (Lines{"..", "Reports", "Items"}));
  // Must be set before FolderContents, which takes no category and gives different rows for the
  // same folder. Yearly is listed for views because it holds Summary, and disappears for cursors
  // because it holds none.
  session_.set_current_category(kKindView);
  EXPECT_EQ(Texts(session_.FolderContents(reports_)), (Lines{"..", "Yearly", "Sales"}));
  session_.set_current_category(kKindCursor);
  EXPECT_EQ(Texts(session_.FolderContents(reports_)), (Lines{"..", "Late"}));
}

TEST_F(BrowserKernelTest, DotDotFollowsTheFolderTable) {
  BuildShop();
  Connected();
  ASSERT_TRUE(session_.OpenApplication("Shop", 1));
  EXPECT_EQ(session_.FolderParent(yearly_), reports_);
  EXPECT_EQ(session_.FolderParent(reports_), 0);
  // The top level is its own parent, so repeated steps upward end at 0: from Yearly to Reports,
  // then to 0, and there they stay.
  EXPECT_EQ(session_.FolderParent(0), 0);
  EXPECT_EQ(session_.FolderParent(0xFFF0), 0);  // no such index
  // An application without folders shows the categories without expand buttons.
  DvNumber number = 0;
  ASSERT_EQ(ObjectCreate(connection(), "Empty", kKindApplication, &number), 0);
  ASSERT_TRUE(session_.OpenApplication("Empty", number));
  EXPECT_EQ(Texts(session_.ApplicationNode()), (Lines{"Views", "Tables", "Cursors"}));
}

// The kernel's cached tables refused: the enumerator fetches and sorts a list of its own.
class NoCacheTables : public ObjectTables {
 public:
  explicit NoCacheTables(void* connection) : kernel_(connection) {}
  // The nonzero result alone signals the refusal; the output pointer is left untouched.
  DvResult CacheGet(int, const DvObjectEntry**) override { return 1; }
  DvResult ListGet(int category, DvObjectEntry** list) override {
    // Fails before the kernel is asked, so no list is fetched that would have to be released.
    if (fail_list) return 30;
    return kernel_.ListGet(category, list);
  }
  bool fail_list = false;

 private:
  KernelObjectTables kernel_;
};

TEST_F(BrowserKernelTest, EnumeratesWithoutTheCachedTable) {
  BuildShop();
  // Created after Sales and in small letters to test the sort: by bytes 'S' (83) would come before
  // 'a' (97), while the kernel's comparison puts abc first.
  Object("abc", kKindView, reports_);
  NoCacheTables tables(connection());
  ObjectEnumerator enumerator(connection(), tables, prompts_);
  std::vector<std::string> names;
  for (const DvObjectEntry* e = enumerator.Start(kKindView, reports_); e; e = enumerator.Next()) {
    names.push_back(e->name);
  }
  // Orders at the top level and Summary in Yearly are filtered out, which leaves the two views of
  // Reports.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(NameCompare(names[0].c_str(), "abc"), 0);
  EXPECT_EQ(NameCompare(names[1].c_str(), "Sales"), 0);
  // Folders: the fetched list's first entry is a folder like any other; the index is the
  // folder's number.
  const DvObjectEntry* folder = enumerator.Start(kKindFolder, 0);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(NameCompare(folder->name, "Archive"), 0);
  EXPECT_EQ(enumerator.FolderIndex(), archive_);
  // The list in hand is given back before the next Start, which is made to fail.
  enumerator.Release();
  tables.fail_list = true;
  EXPECT_EQ(enumerator.Start(kKindView, kAnyFolder), nullptr);
  EXPECT_TRUE(prompts_.Logged("last error"));
  // The same enumeration from the cached table.
  KernelObjectTables kernel(connection());
  ObjectEnumerator cached(connection(), kernel, prompts_);
  ASSERT_NE(cached.Start(kKindFolder, static_cast<int>(reports_)), nullptr);
  EXPECT_EQ(cached.FolderIndex(), yearly_);
  // Yearly is the only folder directly inside Reports, so the enumeration ends after one entry.
  EXPECT_EQ(cached.Next(), nullptr);
}

TEST_F(BrowserKernelTest, FoldersOfAQuotedApplication) {
  // The quote inside the name is doubled within the quoted literal, so a"b becomes "a""b". The
  // numbers 7 and 19 are the kinds of applications and folders.
  EXPECT_EQ(FolderQueryText("a\"b"),
            "SELECT Objtab.obj_name,Objtab.defin FROM Objtab, Objtab Appl WHERE  "
            "Appl.apl_uuid=Objtab.apl_uuid AND Appl.obj_name=\"a\"\"b\" AND    "
            "Appl.category=chr(7) AND Objtab.category=chr(19) ORDER BY Objtab.obj_name");
  DvNumber number = 0;
  const char* quoted = "Big \"one\" shop";
  ASSERT_EQ(ObjectCreate(connection(), quoted, kKindApplication, &number), 0);
  // The application has to be selected before the folders are created, so that they belong to it
  // and not to Shop.
  ASSERT_EQ(ApplicationSelect(connection(), quoted, 1), 0);
  DvNumber top = Folder("Top", 0, ".");
  Folder("Inner", top, "TOP");
  Folder("Other", 0, ".");
  DvNumber broken = DV_NO_NUMBER;  // a folder whose definition holds no parent's name
  // Created directly instead of through Folder, which would write the parent's name.
  ASSERT_EQ(ObjectCreate(connection(), "Broken", kKindFolder, &broken), 0);

  std::vector<FolderRecord> records;
  ASSERT_TRUE(ReadFolderRecords(connection(), quoted, prompts_, &records));
  // Four folders exist, but the one without a parent's name yields no record.
  ASSERT_EQ(records.size(), 3u);
  std::vector<FolderChild> children = FolderChildren(records, kTopFolderName);
  ASSERT_EQ(children.size(), 2u);
  // Sorted by name: Other comes first although Top was created earlier.
  EXPECT_EQ(children[0].name, "Other");
  EXPECT_FALSE(children[0].has_children);
  EXPECT_EQ(children[1].name, "Top");
  EXPECT_TRUE(children[1].has_children);
  // Asked for as "Top" while the definition of Inner stores "TOP", so the parent must be matched
  // without regard to case.
  std::vector<FolderChild> inner = FolderChildren(records, "Top");
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].name, "Inner");
  // The other application (Shop) has no folders: nothing, and no error.
  EXPECT_FALSE(ReadFolderRecords(connection(), "Shop", prompts_, &records));
  // A false result covers both an empty answer and a failure; the missing log line tells them
  // apart.
  EXPECT_FALSE(prompts_.Logged("last error"));
}

}  // namespace
}  // namespace dv::ole
