// data_wizards_site: the development environment's side of the data wizards' browser test.
// As the server's owner it makes the tables and query sources of the test, runs the data
// entry and data display wizards' generation over them and writes what they generated into
// a folder, one pair of files per WWW object: NAME.htd (the template to store) and
// NAME.html (the user's page: the form or the link). The caller stores the templates and
// serves the pages.
//   data_wizards_site SERVER APPLICATION CLIENT_URL OUT_DIR   (DORVANE_ROOT names the root)
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "wizards/data_display/listing_generation.h"
#include "wizards/data_entry/input_generation.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/key_column.h"

namespace {

// Records of the listed table; every other one holds the markup and the URL's marks.
constexpr int kListedRecords = 25;
constexpr int kPaging = 10;

struct Site {
  void* connection;
  std::string client_url;
  std::string out_dir;

  bool Fail(const std::string& what) const {
    std::fprintf(stderr, "data_wizards_site: %s\n", what.c_str());
    return false;
  }
  bool Exec(const std::string& sql) const {
    uint32_t result = 0;
    return SqlExecute(connection, sql.c_str(), &result) == 0 || Fail("the kernel refuses " + sql);
  }
  bool Write(const std::string& name, const std::string& extension,
             const std::string& text) const {
    std::ofstream file(out_dir + "/" + name + "." + extension, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush()) || Fail("cannot write " + name + "." + extension);
  }

  // A table with a key column of its own: a required name, a price with a condition, a
  // date and a check box; the page after an insert shows the record and the form again.
  bool Input() const {
    if (!Exec("CREATE TABLE zbozi (nazev CHAR(40), cena INTEGER, den DATE, ok BOOLEAN)")) {
      return false;
    }
    dv::InputSettings settings;
    settings.table_name = "zbozi";
    dv::DialogAnswer key = dv::CreateKeyColumn(connection, "zbozi", &settings.key_column,
                                               &settings.sequence_name);
    if (!key.ok) return Fail("the key column: " + key.message);
    for (auto [name, type] : {std::pair{"nazev", 7}, {"cena", 4}, {"den", 11}, {"ok", 1}}) {
      settings.columns.emplace_back(name, type, type == 7 ? 40 : 0, type == 7 ? 40 : 0);
      settings.fields.push_back(dv::NewFormField(settings.columns.back(), settings.fields));
    }
    settings.columns.emplace_back(settings.key_column, 4, 0, 0);
    settings.fields[0].required = 1;
    settings.fields[1].condition = "this > 0";
    settings.fields[1].error_message = "Cena musí být \"kladná\"";
    settings.show_inserted = 1;
    settings.another_record = 1;
    dv::GeneratedInput generated;
    dv::DialogAnswer answer =
        dv::GenerateInput(connection, settings, "vstup", client_url, &generated);
    if (!answer.ok) return Fail("the data entry wizard: " + answer.message);
    return Write("vstup", "htd", generated.text) && Write("vstup", "html", Page(generated.html));
  }

  // The listed table, and a second one that only queries reach.
  bool Tables() const {
    for (const char* table : {"lide", "hoste"}) {
      if (!Exec(std::string("CREATE TABLE ") + table + " (jmeno CHAR(40), vek INTEGER)")) {
        return false;
      }
      for (int i = 0; i < kListedRecords; ++i) {
        std::string name = (i % 2 ? "A&B #1 <script>x</script> " : "Petr ") + std::to_string(i);
        if (!Exec(std::string("INSERT INTO ") + table + " VALUES (\"" + name + "\", " +
                  std::to_string(20 + i) + ")")) {
          return false;
        }
      }
    }
    if (dv::scratch::StoreObject(connection, "mladi", kDvCategoryQuery,
                             "-- the young guests\r\nselect jmeno, vek\rFROM hoste\nWHERE vek < 30",
                             false) == DV_NO_NUMBER ||
        dv::scratch::StoreObject(connection, "nejmladsi", kDvCategoryQuery,
                             "SELECT * FROM mladi WHERE vek < 22", false) == DV_NO_NUMBER) {
      return Fail("the kernel refuses the query sources");
    }
    return true;
  }

  bool Listing(const std::string& object, const std::string& source, int kind) const {
    dv::OutputSettings settings;
    settings.source_name = source;
    settings.source_kind = kind;
    settings.paging = kPaging;
    for (auto [name, type] : {std::pair{"jmeno", 7}, {"vek", 4}}) {
      settings.columns.emplace_back(name, type, 0, 0);
      settings.display.emplace_back(settings.columns.back(), true);
      if (kind == dv::kSourceTable) settings.display.back().query_field = dv::kQueryFieldOn;
    }
    dv::GeneratedListing listing;
    dv::DialogAnswer answer =
        dv::GenerateListing(connection, settings, object, client_url, &listing);
    if (!answer.ok) return Fail("the data display wizard over " + source + ": " + answer.message);
    return Write(object, "htd", listing.text) && Write(object, "html", Page(listing.html));
  }

  // The user's page that the generated part goes into.
  static std::string Page(const std::string& body) {
    return "<!DOCTYPE html>\r\n<HTML><HEAD><META CHARSET=\"utf-8\"><TITLE>Stránka</TITLE></HEAD>"
           "\r\n<BODY>\r\n" + body + "\r\n</BODY></HTML>\r\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: data_wizards_site SERVER APPLICATION CLIENT_URL OUT_DIR\n");
    return 2;
  }
  alignas(8) static unsigned char block[DV_CONNECTION_BLOCK_SIZE];
  std::string failed = dv::scratch::ConnectAsOwner(block, argv[1], argv[2]);
  if (!failed.empty()) {
    std::fprintf(stderr, "data_wizards_site: %s\n", failed.c_str());
    return 1;
  }
  dv::CreateInputMaskTable();
  Site site{block, argv[3], argv[4]};
  bool ok = site.Input() && site.Tables() && site.Listing("vypis", "lide", dv::kSourceTable) &&
            site.Listing("mladi_vypis", "mladi", dv::kSourceQuery) &&
            site.Listing("nejmladsi_vypis", "nejmladsi", dv::kSourceQuery);
  dv::ReleaseInputMaskTable();
  (void)ServerDisconnect(block);
  return ok ? 0 : 1;
}
