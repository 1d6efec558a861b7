// The listing as visitors use it: the template that the data display wizard generates,
// served by the dvcgi program over 25 records: paging, query fields and texts with markup.
#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "e2e_fixture.h"
#include "wizards/data_display/listing_generation.h"
#include "wizards/data_display/listing_rights.h"
#include "wizards/testing/owner_connection.h"

namespace dv::e2e {
namespace {

// SetUp plays the owner's part: it fills a table, generates the listing and stores the template as
// the object vypis. The tests then play the visitor: List sends a query string through the
// program, and the returned page is searched for record ranges, links and texts. Because each
// request goes through the whole chain, the query strings are encoded as a browser would send
// them.
class ListingServedTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    MakeServer();
    WriteConfig("debug", 0);
    // The role has to exist and have its member before the listing is generated, since the rights
    // on the table go to this role.
    Admin({"role", "create", server(), "shop", kWebUserRole});
    Admin({"role", "add", server(), "shop", kWebUserRole, "__web"});
    owner_.Open(server(), "shop");
    Exec("CREATE TABLE lide (jmeno CHAR(40), vek INTEGER)");
    for (int i = 0; i < 25; ++i) {
      // Record 7 carries markup and lies within the first ten, so the unfiltered first page has to
      // show it as text too.
      std::string name = i == 7 ? "A&B #1 <script>x</script>"
                                 : (i % 2 ? "Jana " : "Petr ") + std::to_string(i);
      Exec("INSERT INTO lide VALUES (\"" + name + "\", " + std::to_string(20 + i) + ")");
    }
    OutputSettings settings;
    settings.source_name = "lide";
    settings.source_kind = kSourceTable;
    settings.paging = 10;
    for (auto [name, type] : {std::pair{"jmeno", 7}, {"vek", 4}}) {
      settings.display.emplace_back(WizardColumn(name, type, 0, 0), true);
      settings.display.back().query_field = kQueryFieldOn;
    }
    // The path given here becomes the base of the link that leads visitors to the listing.
    DialogAnswer answer = GenerateListing(owner_.handle(), settings, "vypis",
                                          "/cgi-bin/dvcgi/" + server() + "/shop", &listing_);
    ASSERT_TRUE(answer.ok) << answer.message;
    owner_.Close();
    PutObject("vypis", listing_.text, "template");
    // Generating the listing grants the role its source. Reading the stored template itself is a
    // separate right, given here once the object exists.
    Admin({"grant", server(), "shop", kWebUserRole, "vypis", "read"});
  }
  void TearDown() override {
    // TearDown also runs when SetUp stops at a failed check, before its own Close. After a normal
    // start the connection is already closed, so Close has to accept a second call.
    owner_.Close();
    DvcgiTest::TearDown();
  }
  void Exec(const std::string& sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(owner_.handle(), sql.c_str(), &result), 0) << sql;
  }
  Response List(const std::string& query) {
    Request request;
    request.path_info = "/" + server() + "/shop/vypis.htd";
    request.query = query;
    return Run(request);
  }

  dvtest::OwnerConnection owner_;
  GeneratedListing listing_;
};

TEST_F(ListingServedTest, PagesOfTenReachEveryOffsetAndBack) {
  struct Case {
    const char* query;
    const char* shown;
    const char* back;     // the "<" link's start, null: none
    const char* forward;  // the ">" link's start, null: none
  };
  // Each link moves the start by the page size: from 10, back leads to 0 and forward to 20. The
  // last page holds records 21 to 25 and has no forward link, because 30 would lie past the end.
  const Case cases[] = {
      {"start=0&count=10&jmeno_q=&vek_q=", "záznam(y) 1 až 10, z 25", nullptr, "start=10&count=10"},
      {"start=10&count=10&jmeno_q=&vek_q=", "záznam(y) 11 až 20, z 25", "start=0&count=10",
       "start=20&count=10"},
      {"start=20&count=10&jmeno_q=&vek_q=", "záznam(y) 21 až 25, z 25", "start=10&count=10",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    Response page = List(c.query);
    ASSERT_EQ(page.StatusLine(), "Status: 200 OK") << page.body;
    EXPECT_NE(page.body.find(c.shown), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("charset=utf-8"), std::string::npos);
    if (c.back != nullptr) {
      // The link is searched together with its query fields and label, so a matching start
      // elsewhere on the page does not count.
      EXPECT_NE(page.body.find(std::string(c.back) + "&jmeno_q=&vek_q=\">&lt;</A>"),
                std::string::npos)
          << page.body;
    } else {
      // Without the start in the search text, this rules out a back link to any offset.
      EXPECT_EQ(page.body.find("\">&lt;</A>"), std::string::npos);
    }
    if (c.forward != nullptr) {
      EXPECT_NE(page.body.find(std::string(c.forward) + "&jmeno_q=&vek_q=\">&gt;</A>"),
                std::string::npos)
          << page.body;
    } else {
      EXPECT_EQ(page.body.find("\">&gt;</A>"), std::string::npos);
    }
  }
}

TEST_F(ListingServedTest, QueryFieldsNarrowAndMarkupShowsAsText) {
  struct Case {
    const char* query;
    const char* shown;
  };
  // The fourth value decodes to a quote, a bracket and a DELETE statement, and as plain text it
  // matches nobody. The last case runs after it and still finds its record, so the table was not
  // emptied.
  const Case cases[] = {
      {"start=0&count=10&jmeno_q=Jana&vek_q=", "záznam(y) 1 až 10, z 11"},
      {"start=0&count=10&jmeno_q=&vek_q=30", "záznam(y) 1 až 1, z 1"},
      {"start=0&count=10&jmeno_q=&vek_q=", "z 25"},
      {"start=0&count=10&jmeno_q=%22%29%3B%20DELETE%20FROM%20lide%3B%20--&vek_q=", "žádné záznamy"},
      {"start=0&count=10&jmeno_q=A%26B%20%231%20%3Cscript%3E&vek_q=", "záznam(y) 1 až 1, z 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    Response page = List(c.query);
    ASSERT_EQ(page.StatusLine(), "Status: 200 OK") << page.body;
    EXPECT_NE(page.body.find(c.shown), std::string::npos) << page.body;
    // No page may contain the tag itself, whether it came from a record or from the visitor's own
    // value.
    EXPECT_EQ(page.body.find("<script>"), std::string::npos) << page.body;
  }
  Response page = List("start=0&count=10&jmeno_q=A%26B%20%231%20%3Cscript%3E&vek_q=");
  EXPECT_NE(page.body.find("A&amp;B #1 &lt;script&gt;x&lt;/script&gt;"), std::string::npos)
      << page.body;
  // The query field shows the value, and the links carry it encoded.
  EXPECT_NE(page.body.find("VALUE=\"A&amp;B #1 &lt;script&gt;\""), std::string::npos) << page.body;
  // A bare & in the link would end the value after "A" and start a new parameter.
  EXPECT_EQ(page.body.find("jmeno_q=A&B"), std::string::npos) << page.body;
  EXPECT_NE(page.body.find("zobrazit vše"), std::string::npos);
  // The link of the user's page opens the first page with empty query fields.
  size_t link = listing_.html.find("?") + 1;
  std::string first = listing_.html.substr(link, listing_.html.find('"', link) - link);
  EXPECT_EQ(first, "start=0&count=10&jmeno_q=&vek_q=");
  EXPECT_NE(List(first).body.find("záznam(y) 1 až 10, z 25"), std::string::npos);
}

}  // namespace
}  // namespace dv::e2e
