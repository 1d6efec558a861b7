// Carrying out generated objects against the SQLite kernel: WWW objects written by the
// designer's save routine, tables and sequences through SQL, the rights of "Web_user", unique
// names, the web user and its role, and the client URL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/www_object_kind.h"
#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "test_wizard.h"
#include "wizards/framework/generated_object.h"
#include "wizards/framework/web_user.h"
#include "wizards/framework/webserver_list.h"
#include "wizards/framework/wizard_sheets.h"

namespace dv {
namespace {

// Answers the password dialog with scripted passwords ("" cancels).
class PasswordSheets : public WizardSheets {
 public:
  // The object installs itself as the sheets in use for as long as it lives, so a test needs just
  // a local variable. The destructor puts null back, because a pointer to a destroyed local would
  // otherwise stay registered for the tests that follow.
  PasswordSheets() { SetSheets(this); }
  ~PasswordSheets() override { SetSheets(nullptr); }
  int AskWebUserPassword(void* owner, std::string* password) override {
    // Counted before the cancel check, so cancelled questions count too.
    ++asked;
    // Cancelling returns 0 and leaves *password as the caller had it.
    if (answer.empty()) return 0;
    *password = answer;
    return 1;
  }
  std::string answer = "tajné heslo";
  int asked = 0;
};

class GenerationTest : public dvtest::KernelFixture {
 protected:
  // Folds a failed lookup into DV_NO_NUMBER, so a test can check presence, absence and identity
  // with one comparison. The category is part of the search.
  DvNumber Find(const char* name, int category) {
    DvNumber number = DV_NO_NUMBER;
    return ObjectFind(connection(), name, category, &number) == 0 ? number : DV_NO_NUMBER;
  }
  // Makes the role alone, without the web user, as Execute needs no more than a role number to
  // give rights to.
  DvNumber MakeRole() {
    DvNumber role = DV_NO_NUMBER;
    EXPECT_EQ(ObjectCreate(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
    return role;
  }
  std::vector<uint8_t> Rights(DvNumber role, DvNumber table, DvNumber record) {
    // Prefilled with 0xEE, a value that UseAndRead does not contain, so a byte the kernel left
    // unwritten would make the comparison fail.
    std::vector<uint8_t> rights(DV_RIGHTS_RECORD, 0xEE);
    EXPECT_EQ(PrivilegeAccess(connection(), role, kDvCategoryRole, table, record, DV_ACCESS_READ,
                              rights.data()),
              0);
    return rights;
  }
  // The whole rights record expected after a successful Execute: 1 in the first byte and 0x55 in
  // the rest. Comparing all DV_RIGHTS_RECORD bytes also catches rights given beyond these.
  static std::vector<uint8_t> UseAndRead() {
    std::vector<uint8_t> rights(DV_RIGHTS_RECORD, 0x55);
    rights[0] = 1;
    return rights;
  }
  // Whether another session can take the write lock of object `number` (no lock is left).
  bool Unlocked(DvNumber number) {
    // The question is put from a second connection, because the point is whether the fixture's own
    // connection still holds the lock.
    scratch::ConnectionBlock other;
    EXPECT_EQ(scratch::ConnectAsOwner(other.handle(), server_, "App"), "");
    bool free = RecordWriteLock(other.handle(), 1, number) == 0;
    // The probe gives back just what it took. A lock left here would make the next write or probe
    // of the object fail.
    if (free) (void)RecordWriteUnlock(other.handle(), 1, number);
    (void)ServerDisconnect(other.handle());
    return free;
  }
  // Collects the messages and notifications sent by the code under test. They add up over a test,
  // so a test that compares the messages of one step has to clear them first.
  dvtest::RecordingPresentation presentation_;
};

TEST_F(GenerationTest, AWwwObjectIsWrittenWholeWithItsKindAndRights) {
  DvNumber role = MakeRole();
  // Neither action nor category is set: the defaults of a new record make a WWW object, as the
  // lookup by kDvCategoryWww shows.
  GeneratedObject record;
  record.SetName("stranka1");
  record.text.Append("<html>Žádost</html>");
  ASSERT_TRUE(record.Execute(connection(), nullptr, role));
  DvNumber number = Find("stranka1", kDvCategoryWww);
  ASSERT_NE(number, DV_NO_NUMBER);
  std::string stored = Stored(number);
  // The stored value is a 46-byte header, the text and a closing NUL. strlen counts bytes, not
  // letters: the text takes 21 in UTF-8, since Ž and á need two each, so 46 + 21 + 1 = 68.
  ASSERT_EQ(stored.size(), 46u + std::strlen("<html>Žádost</html>") + 1);
  EXPECT_EQ(DefinitionHeaderTest(stored.c_str(), nullptr, 0), 1);
  EXPECT_EQ(stored.substr(46), std::string("<html>Žádost</html>") + '\0');
  // The test never states a kind. The same steps with the connector text below give kConnector, so
  // the kind follows from the text.
  EXPECT_EQ(WwwObjectKindFromFlags(Flags(number)), WwwObjectKind::kTemplate);
  // The rights of a WWW object are kept under table 1, with the object's number as the record.
  EXPECT_EQ(Rights(role, 1, number), UseAndRead());
  EXPECT_EQ(presentation_.notifications, (std::vector<std::string>{"created stranka1"}));
  EXPECT_TRUE(Unlocked(number));

  // Written again under the same name: the object is overwritten, not made anew.
  GeneratedObject again;
  // The other letter case is deliberate: names match without regard to it, so this must find the
  // object made above and keep its number.
  again.SetName("STRANKA1");
  again.text.Append("; a connector\r\n");
  ASSERT_TRUE(again.Execute(connection(), nullptr, role));
  EXPECT_EQ(Find("stranka1", kDvCategoryWww), number);
  EXPECT_EQ(Stored(number).substr(46), std::string("; a connector\r\n") + '\0');
  // The flags are renewed with the content. If the overwrite kept the old ones, the object would
  // still count as a template.
  EXPECT_EQ(WwwObjectKindFromFlags(Flags(number)), WwwObjectKind::kConnector);
  // Still the one notification from the creation: an overwrite does not announce a new object.
  EXPECT_EQ(presentation_.notifications.size(), 1u);
  EXPECT_TRUE(Unlocked(number));
  EXPECT_TRUE(presentation_.messages.empty());
}

TEST_F(GenerationTest, TablesAndSequencesComeFromTheirSqlWithTheirRights) {
  DvNumber role = MakeRole();
  GeneratedObject table;
  table.category = kDvCategoryTable;
  table.SetName("Prihlasky");
  table.text.Append("CREATE TABLE Prihlasky (jmeno CHAR(40), vek INTEGER)");
  ASSERT_TRUE(table.Execute(connection(), nullptr, role));
  DvNumber table_number = Find("Prihlasky", kDvCategoryTable);
  ASSERT_NE(table_number, DV_NO_NUMBER);
  EXPECT_EQ(Rights(role, 0, table_number), UseAndRead());  // system table 0 for a table

  GeneratedObject sequence;
  sequence.category = kDvCategorySequence;
  sequence.SetName("Cislo");
  sequence.text.Append("CREATE SEQUENCE Cislo");
  ASSERT_TRUE(sequence.Execute(connection(), nullptr, role));
  // A sequence is looked up in table 1 like a WWW object; of the three categories tried in these
  // tests, only the table uses 0.
  EXPECT_EQ(Rights(role, 1, Find("Cislo", kDvCategorySequence)), UseAndRead());

  GeneratedObject sql_only;
  // This action needs no name and no category, but the statement relies on the table created at
  // the start of the test.
  sql_only.action = kRunSqlOnly;
  sql_only.text.Append("INSERT INTO Prihlasky (jmeno) VALUES ('Eva')");
  EXPECT_TRUE(sql_only.Execute(connection(), nullptr, role));
  GeneratedObject line;
  line.action = kSummaryLine;
  // The text would fail as SQL, so success shows that a summary line is only for display and never
  // reaches the kernel.
  line.text.Append("not SQL at all");
  EXPECT_TRUE(line.Execute(connection(), nullptr, role));
  // Checked before the failing records, so that the messages compared at the end can come from
  // those alone.
  EXPECT_TRUE(presentation_.messages.empty());

  GeneratedObject bad_sql;
  bad_sql.action = kRunSqlOnly;
  bad_sql.text.Append("CREATE TABLOID");
  EXPECT_FALSE(bad_sql.Execute(connection(), nullptr, role));
  GeneratedObject unknown;
  unknown.action = 7;
  EXPECT_FALSE(unknown.Execute(connection(), nullptr, role));
  GeneratedObject misnamed;  // the SQL makes another table than the record names
  misnamed.category = kDvCategoryTable;
  misnamed.SetName("Jina");
  misnamed.text.Append("CREATE TABLE Treti (a INTEGER)");
  EXPECT_FALSE(misnamed.Execute(connection(), nullptr, role));
  // Three refusals leave just two messages, so at least one of them shows itself only in the
  // return value. A caller has to check that value and not wait for a message.
  EXPECT_EQ(presentation_.messages,
            (std::vector<std::string>{"kernel error", "Průvodce - chyba: Chyba při vytváření objektu."}));
}

TEST_F(GenerationTest, FailuresReleaseTheLock) {
  DvNumber role = MakeRole();
  DvNumber number = PutObject("obsazeny", "<p>old</p>");
  // Another session holds the object: nothing is written, and its lock is its own.
  scratch::ConnectionBlock other;
  ASSERT_EQ(scratch::ConnectAsOwner(other.handle(), server_, "App"), "");
  ASSERT_EQ(RecordWriteLock(other.handle(), 1, number), 0);
  GeneratedObject record;
  record.SetName("obsazeny");
  record.text.Append("<p>new</p>");
  EXPECT_FALSE(record.Execute(connection(), nullptr, role));
  // Has to come before the Unlocked check below, which would otherwise run into this session's
  // lock.
  ASSERT_EQ(RecordWriteUnlock(other.handle(), 1, number), 0);
  (void)ServerDisconnect(other.handle());
  EXPECT_EQ(Stored(number).substr(46), std::string("<p>old</p>") + '\0');
  EXPECT_TRUE(Unlocked(number));

  // Rights that cannot be given (no such role): the written object stays, unlocked.
  presentation_.messages.clear();
  // The same record is carried out a second time; the failed attempt did not use up its name or
  // text. The content is written before the rights are given, so Execute returns false here
  // although the new text is already stored.
  EXPECT_FALSE(record.Execute(connection(), nullptr, static_cast<DvNumber>(9999)));
  EXPECT_EQ(Stored(number).substr(46), std::string("<p>new</p>") + '\0');
  EXPECT_EQ(presentation_.messages,
            (std::vector<std::string>{
                "Průvodce - chyba: Nelze nastavit práva k použití WWW objektu roli `Web_user`!"}));
  EXPECT_TRUE(Unlocked(number));
  GeneratedObject fresh;
  // The same failure with a name that does not exist yet: the object is created first and then
  // stays. A false result therefore does not mean that nothing was made.
  fresh.SetName("novy");
  EXPECT_FALSE(fresh.Execute(connection(), nullptr, static_cast<DvNumber>(9999)));
  DvNumber fresh_number = Find("novy", kDvCategoryWww);
  ASSERT_NE(fresh_number, DV_NO_NUMBER);
  EXPECT_TRUE(Unlocked(fresh_number));
}

TEST_F(GenerationTest, UniqueNamesNeverUseTheBareName) {
  PutObject("output1", "a");
  PutObject("output2", "b");
  // A number is appended, counting up from 1 until the name is free: with output1 and output2
  // taken, "output" becomes output3. The result keeps the caller's letter case. The limit is 26
  // bytes including the number: 25 bytes plus "1" just fit, while 26 bytes leave no room and the
  // record is left alone.
  const struct {
    const char* wanted;
    int action;
    const char* name;
  } cases[] = {
      {"email", kCreateObject, "email1"},     // the bare name is free, and still not used
      {"output", kCreateObject, "output3"},   // compared without regard to case too:
      {"OUTPUT", kCreateObject, "OUTPUT3"},
      {"a234567890123456789012345", kCreateObject, "a2345678901234567890123451"},
      {"a2345678901234567890123456", kCreateObject, "keep"},  // 26 bytes: unchanged
      {nullptr, kCreateObject, "keep"},
      {"email", kSummaryLine, "keep"},
  };
  for (const auto& c : cases) {
    GeneratedObject record;
    record.action = c.action;
    // Set beforehand, so that the cases expecting "keep" show the old name surviving, neither
    // cleared nor replaced.
    record.SetName("keep");
    record.MakeUniqueName(connection(), c.wanted);
    EXPECT_STREQ(record.name, c.name) << (c.wanted ? c.wanted : "null");
  }
  // Only objects of the record's own category count.
  GeneratedObject table;
  // The objects named output1 and output2 are WWW objects, so for a table the count starts at 1
  // again.
  table.category = kDvCategoryTable;
  table.MakeUniqueName(connection(), "output");
  EXPECT_STREQ(table.name, "output1");
}

TEST_F(GenerationTest, TheWebUserAndItsRoleAreMadeOnceAndKept) {
  // Must exist before the first call below, which asks for the password through the installed
  // sheets.
  PasswordSheets sheets;
  sheets.answer.clear();  // cancelled: nothing is made
  // The password is asked for before anything is created, so cancelling leaves neither a user nor
  // a role without its user.
  EXPECT_FALSE(EnsureWebUserAndRole(nullptr, connection()));
  EXPECT_EQ(Find(kWebUserName, kDvCategoryUser), DV_NO_NUMBER);
  EXPECT_EQ(Find(kWebUserRole, kDvCategoryRole), DV_NO_NUMBER);

  sheets.answer = "heslo";
  ASSERT_TRUE(EnsureWebUserAndRole(nullptr, connection()));
  // One cancelled question and one answered.
  EXPECT_EQ(sheets.asked, 2);
  DvNumber user = Find(kWebUserName, kDvCategoryUser);
  DvNumber role = Find(kWebUserRole, kDvCategoryRole);
  ASSERT_NE(user, DV_NO_NUMBER);
  ASSERT_NE(role, DV_NO_NUMBER);
  // Starts at 0, so the 1 expected below has to come from the kernel.
  uint8_t member = 0;
  ASSERT_EQ(RoleMembershipAccess(connection(), user, role, DV_ACCESS_READ, &member), 0);
  EXPECT_EQ(member, 1);

  // An existing user is not asked again; the role and the membership stay.
  ASSERT_TRUE(EnsureWebUserAndRole(nullptr, connection()));
  EXPECT_EQ(sheets.asked, 2);
  EXPECT_EQ(Find(kWebUserName, kDvCategoryUser), user);
  EXPECT_EQ(Find(kWebUserRole, kDvCategoryRole), role);
  ASSERT_EQ(RoleMembershipAccess(connection(), user, role, DV_ACCESS_READ, &member), 0);
  EXPECT_EQ(member, 1);
  EXPECT_TRUE(presentation_.messages.empty());
}

TEST_F(GenerationTest, TheWizardCarriesOutItsRecordsInOrder) {
  dvtest::TestWizard wizard(nullptr, connection(), nullptr);
  wizard.title = "Přihláška";
  // BuildSummary sets the caption and adds the page itself as record 0. The records added by hand
  // below follow as 1 and 2, and the checks by index depend on this order.
  ASSERT_TRUE(wizard.BuildSummary(nullptr));
  ASSERT_TRUE(wizard.AddGeneratedObject("Data", "tabulka", kDvCategoryTable) != nullptr);
  // The record is reached through the wizard's list, so this also shows that the added object is
  // in it, at index 1.
  wizard.generated().At(1)->text.Append("CREATE TABLE Data (a INTEGER)");
  ASSERT_TRUE(wizard.AddActionLine("nastavení práv", nullptr) != nullptr);
  EXPECT_STREQ(wizard.summary_caption(), "Zkušební stránka");
  EXPECT_STREQ(wizard.generated().At(0)->name, "zkouska1");
  // The name of the page can be changed by the user, while the table added under a fixed name is
  // marked as not editable.
  EXPECT_EQ(wizard.generated().At(0)->editable, 1);
  EXPECT_STREQ(wizard.generated().At(1)->name, "Data");
  EXPECT_EQ(wizard.generated().At(1)->editable, 0);
  EXPECT_EQ(wizard.generated().At(2)->action, kSummaryLine);
  ASSERT_TRUE(wizard.Generate(nullptr));
  // Without the role nothing is carried out, and nothing is said.
  EXPECT_FALSE(wizard.ExecuteGeneratedObjects(nullptr));
  EXPECT_EQ(Find("zkouska1", kDvCategoryWww), DV_NO_NUMBER);
  EXPECT_TRUE(presentation_.messages.empty());
  // Nothing but the role is added. The same wizard then succeeds without a new summary or
  // Generate, so the refused attempt left its records intact.
  MakeRole();
  ASSERT_TRUE(wizard.ExecuteGeneratedObjects(nullptr));
  EXPECT_NE(Find("zkouska1", kDvCategoryWww), DV_NO_NUMBER);
  EXPECT_NE(Find("Data", kDvCategoryTable), DV_NO_NUMBER);

  // Clears records, caption and page code together, so that nothing of one run can show up in the
  // next.
  wizard.Reset();
  EXPECT_EQ(wizard.generated().Count(), 0);
  EXPECT_EQ(wizard.summary_caption(), nullptr);
  EXPECT_EQ(wizard.html_code().length(), 0u);
}

TEST_F(GenerationTest, TheClientUrlOfEachKindOfWebserver) {
  WebserverList servers;
  // Handed over to the list by Add. The pointer is kept so that the loop below can change the
  // record while it is the selected one.
  auto* server = new WebserverRecord;
  server->SetName("www.example.cz");
  ASSERT_TRUE(server->SetAlias("/cgi-bin"));
  servers.Add(server);
  dvtest::TestWizard wizard(nullptr, connection(), &servers);
  // The part common to all addresses: server name and application name, each in backquotes.
  const std::string tail = "/`" + server_ + "`/`App`";
  auto url = [&wizard](bool dynamic) {
    StringBuilder builder;
    wizard.BuildClientUrl(builder, dynamic);
    return std::string(builder.text());
  };
  EXPECT_EQ(url(false), "");  // no webserver selected
  // The dynamic form is a fixed placeholder that needs no webserver; the loop below shows that
  // kind and mapping do not change it either.
  EXPECT_EQ(url(true), "<%dv_url%>");
  // The selection ignores letter case, as the record was named in lower case.
  servers.SetSelectedName("WWW.EXAMPLE.CZ");
  const struct {
    // Kinds 1 to 5 each have a client program of their own; a kind outside them, here 9, gets the
    // same dvcgi.exe as kind 1.
    int kind;
    // With mapped extensions both alias and program drop out. Kind 5 gives "/cgi-bin/dvcgi" plus
    // the tail when this is 0, and the tail alone when it is 1.
    int mapped;
    std::string url;
  } cases[] = {
      {1, 0, "/cgi-bin/dvcgi.exe" + tail}, {2, 0, "/cgi-bin/dvisapi.dll" + tail},
      {3, 0, "/cgi-bin/dvfcgi.exe" + tail}, {4, 0, "/cgi-bin/dvlcgi" + tail},
      {5, 0, "/cgi-bin/dvcgi" + tail},     {9, 0, "/cgi-bin/dvcgi.exe" + tail},
      {1, 1, tail},                        {5, 1, tail},
  };
  for (const auto& c : cases) {
    // Both fields are set on every pass, since all cases share one record and a value left from
    // the case before would change the address.
    server->client_kind = c.kind;
    server->mapped_extensions = c.mapped;
    EXPECT_EQ(url(false), c.url) << c.kind << " " << c.mapped;
    EXPECT_EQ(url(true), "<%dv_url%>");
  }
}

}  // namespace
}  // namespace dv
