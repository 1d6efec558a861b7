// Tests of the scan for referenced WWW objects over connectors, selectors and templates,
// with a table of known objects standing in for the database.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "common/letters.h"
#include "designer/child_www_objects.h"

namespace dv {
namespace {

int Lookup(void* context, std::string_view name) {
  auto* objects = static_cast<std::map<std::string, int>*>(context);
  for (const auto& [known, number] : *objects) {
    if (EqualNoCase(known, name)) return number;
  }
  return -1;
}

std::vector<std::pair<int, int>> Scan(const char* text, int kind) {
  std::map<std::string, int> objects = {{"main", 5},    {"err", 6},    {"go", 7},
                                        {"my page", 8}, {"frame1", 9}, {"Přehled", 10}};
  std::vector<ChildWwwObject> entries;
  if (!ScanChildObjects(text, kind, Lookup, &objects, &entries)) return {{-99, -99}};
  std::vector<std::pair<int, int>> out;
  for (const ChildWwwObject& entry : entries) {
    int number = entry.number;  // the fields of a packed entry are copied, not bound
    int link = entry.kind;
    out.emplace_back(number, link);
  }
  return out;
}

using Entries = std::vector<std::pair<int, int>>;

TEST(ChildObjectsTest, PackedEntries) {
  EXPECT_EQ(sizeof(ChildWwwObject), 6u);
  EXPECT_EQ(offsetof(ChildWwwObject, number), 0u);
  EXPECT_EQ(offsetof(ChildWwwObject, kind), 2u);
}

TEST(ChildObjectsTest, Connectors) {
  EXPECT_EQ(Scan("SQLStatement: x\r\n+ SELECT 1\r\n", 1), (Entries{{-1, 0}, {-1, 0}}));
  EXPECT_EQ(Scan("Template: `main`.htd\rErrorTemplate:err.HTD", 1), (Entries{{5, 1}, {6, 1}}));
  EXPECT_EQ(Scan("template main\nerrortemplate: `missing`\n", 1), (Entries{{5, 1}, {-1, 1}}));
  EXPECT_EQ(Scan("Template: main\nTemplate: err\n", 1), (Entries{{6, 1}, {-1, 0}}));
  EXPECT_EQ(Scan("Templates: main\n  Template: main\n", 1), (Entries{{-1, 0}, {-1, 0}}));
  EXPECT_EQ(Scan("x", 9), (Entries{{-1, 0}, {-1, 0}}));  // kinds are the low three bits
}

TEST(ChildObjectsTest, Selectors) {
  EXPECT_EQ(Scan("[Submit]\nSubmitName=s\n[DVClist]\na=go\nb=unknown\nc=main\n", 2),
            (Entries{{7, 2}, {5, 2}}));
  EXPECT_EQ(Scan("[DVClist]\na=go\n", 2), (Entries{{-99, -99}}));
  EXPECT_EQ(Scan("anything", 3), (Entries{{-99, -99}}));
}

TEST(ChildObjectsTest, Templates) {
  const struct {
    const char* text;
    Entries expected;
  } cases[] = {
      {"<a href=\"main.dvc\">x</a>", {{5, 4}}},
      {"<A HREF = \"/cgi/dvcgi.exe/srv/app/main.dvc?x=1\">", {{5, 4}}},
      {"<a href=\"main.dvc?next=err.htd\">", {{5, 4}}},  // the connector only
      {"<a href=\"err.htd\">", {{6, 4}}},
      {"<a href='main.dvc'>", {}},
      {"<!-- <a href=\"main.dvc\"> -->", {}},
      {"<!-- unclosed <a href=\"main.dvc\">", {}},
      {"<form method=post action=\"go.dvs\">", {{7, 3}}},
      {"<frameset src=\"frame1.htd\"><frame src=\"frame1.htd\">", {{9, 5}}},
      {"<iframe src=\"frame1.htd\">", {}},
      {"<body onLoad=\"location='main.dvc'\">", {{5, 6}}},
      {"<input type=button onclick=\"go('`my page`.htd')\">", {{8, 6}}},
      {"<a title=\"a > b\" href=\"`my page.htd`\">", {{8, 4}}},
      {"<a href=\"<% x %>main.dvc\">", {{5, 4}}},
      {"<a href=\"přehled.htd\">", {{10, 4}}},
      {"<a href=\""
       "abcdefghijabcdefghijabcdefghijab.dvc\">",
       {}},
      {"<a href=\"main.dvc", {}},
      {"<a href=\"main.dvc\" href=\"err.htd\">", {{5, 4}}},
      {"<p>main.dvc</p>", {}},
      {"<", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.text, 0), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace dv
