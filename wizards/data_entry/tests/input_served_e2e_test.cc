// The insert template as visitors use it: the WWW object that the data entry wizard
// generates, served by the dvcgi program: valid posts store their record and show it read
// back, bad input stores its text as data or nothing at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "e2e_fixture.h"
#include "wizards/data_entry/input_generation.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/key_column.h"
#include "wizards/testing/owner_connection.h"

namespace dv::e2e {
namespace {

using Lines = std::vector<std::string>;

// Generates an insert template for a new table in SetUp, stores it as the object vstup, and lets
// each test send form posts to it through the dvcgi program. Post returns the page a visitor would
// get and Stored reads the table afterwards, so a test can compare the answer with the records.
// Both use the state SetUp leaves behind. The owner's connection is open while the table and
// template are made, closed before a request runs, and reopened by Stored just for its query.
class InputServedTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    CreateInputMaskTable();
    MakeServer();
    WriteConfig("debug", 0);
    Admin({"role", "create", server(), "shop", "Web_user"});
    Admin({"role", "add", server(), "shop", "Web_user", "__web"});
    owner_.Open(server(), "shop");
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(owner_.handle(),
                         "CREATE TABLE zbozi (nazev CHAR(40), cena INTEGER, den DATE, ok BOOLEAN)",
                         &result),
              0);
    InputSettings settings;
    settings.table_name = "zbozi";
    ASSERT_TRUE(CreateKeyColumn(owner_.handle(), "zbozi", &settings.key_column,
                                &settings.sequence_name)
                    .ok);
    // The type codes follow the CREATE TABLE above: 7 for CHAR, 4 for INTEGER, 11 for DATE, 1 for
    // BOOLEAN. Only the CHAR column carries lengths, 40 as the form's limit and 40 as the declared
    // length.
    for (auto [name, type] : {std::pair{"nazev", 7}, {"cena", 4}, {"den", 11}, {"ok", 1}}) {
      settings.columns.emplace_back(name, type, type == 7 ? 40 : 0, type == 7 ? 40 : 0);
      settings.fields.push_back(NewFormField(settings.columns.back(), settings.fields));
    }
    // The key column is listed without a form field, because its value comes from the sequence and
    // not from the visitor.
    settings.columns.emplace_back(settings.key_column, 4, 0, 0);
    settings.fields[0].required = 1;
    settings.show_inserted = 1;
    settings.another_record = 1;
    DialogAnswer answer = GenerateInput(owner_.handle(), settings, "vstup",
                                        "/cgi-bin/dvcgi/" + server() + "/shop", &generated_);
    ASSERT_TRUE(answer.ok) << answer.message;
    owner_.Close();
    PutObject("vstup", generated_.text, "template");
    // Read access goes to the role, and __web gets it through the membership added above.
    Admin({"grant", server(), "shop", "Web_user", "vstup", "read"});
  }
  void TearDown() override {
    // Runs even when a failed ASSERT ended SetUp early with the connection still open; after a
    // full SetUp it repeats a Close already done.
    owner_.Close();
    ReleaseInputMaskTable();
    DvcgiTest::TearDown();
  }
  // Each row is one string with its four values parted by "|". The tests take nazev as the text
  // before the first "|", so a posted name must not contain that character.
  Lines Stored() {
    owner_.Open(server(), "shop");
    Lines rows = owner_.Rows(
        "SELECT nazev, CAST(cena AS STRING), CAST(den AS STRING), CAST(ok AS STRING) FROM zbozi",
        4, "|");
    owner_.Close();
    return rows;
  }
  Response Post(const std::string& body) {
    Request request;
    request.method = "POST";
    request.path_info = "/" + server() + "/shop/vstup.htd";
    request.body = body;
    request.content_type = "application/x-www-form-urlencoded";
    return Run(request);
  }

  dvtest::OwnerConnection owner_;
  GeneratedInput generated_;
};

TEST_F(InputServedTest, AValidPostStoresItsRecordAndShowsItReadBack) {
  Response page = Post("nazev=Ml%C3%A9ko+%3Cb%3E&cena=25&den=31%2F12%2F1999&ok=dummy");
  ASSERT_EQ(page.StatusLine(), "Status: 200 OK") << page.body;
  Lines stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].substr(0, stored[0].find('|')), "Mléko <b>");
  // The record keeps the markup as typed; it is escaped only when the page shows it.
  EXPECT_NE(page.body.find("nazev: Mléko &lt;b&gt;<BR>"), std::string::npos) << page.body;
  EXPECT_NE(page.body.find("cena: 25<BR>"), std::string::npos) << page.body;
  EXPECT_NE(page.body.find("charset=utf-8"), std::string::npos);
  // The form again, posting to the same object.
  EXPECT_NE(page.body.find("ACTION=\"/cgi-bin/dvcgi/" + server() + "/shop/`vstup`.htd\""),
            std::string::npos)
      << page.body;
  // Only nazev is required: an empty cena, the word NULL for den and a missing ok still make a
  // second record.
  ASSERT_EQ(Post("nazev=Chleba&cena=&den=NULL").StatusLine(), "Status: 200 OK");
  EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(InputServedTest, BadInputIsStoredAsTextOrNothingChanges) {
  struct Case {
    const char* what;
    std::string body;
    bool stores;
    std::string nazev;
  };
  const Case cases[] = {
      {"quotes", "nazev=a%22b%27c%3B--&cena=1", true, "a\"b'c;--"},
      {"SQL", "nazev=x&cena=1%29%3BDELETE+FROM+zbozi%3B--", false, ""},
      {"subselect", "nazev=x&cena=%28SELECT+COUNT%28*%29+FROM+zbozi%29", false, ""},
      {"a bad date", "nazev=x&den=31.2.2020", false, ""},
      {"a citation", "nazev=%25nazev%25%3C%25x%25%3E&cena=2", true, "%nazev%<%x%>"},
      {"over-long", "nazev=" + std::string(60, 'a') + "&cena=3", false, ""},
      {"markup", "nazev=%3Cscript%3Ealert(1)%3C%2Fscript%3E", true, "<script>alert(1)</script>"},
  };
  // Counts across all cases, since the table is not emptied between them: 1 after the quotes,
  // still 1 after the three refusals, 2 after the citation, 2 after the over-long text, 3 after
  // the markup.
  size_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Response page = Post(c.body);
    Lines stored = Stored();
    if (c.stores) {
      ++count;
      // An ASSERT, so that back() below is not reached with an empty list.
      ASSERT_EQ(stored.size(), count) << page.body;
      EXPECT_EQ(stored.back().substr(0, stored.back().find('|')), c.nazev);
      EXPECT_EQ(page.body.find("<script>"), std::string::npos) << page.body;
    } else {
      // An exact count catches both an unwanted insert and a DELETE that got through.
      EXPECT_EQ(stored.size(), count) << page.body;
    }
  }
}

}  // namespace
}  // namespace dv::e2e
