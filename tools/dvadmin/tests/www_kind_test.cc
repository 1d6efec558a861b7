// The classification of stored WWW object texts into templates, connectors and selectors, as
// dvadmin applies it (the designer library's), and the kind names of its --kind option.
#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "designer/www_object_kind_rules.h"
#include "www_kind.h"

namespace dvadmin {
namespace {

std::string WithHeader(const std::string& text) {
  char header[DV_DEFINITION_HEADER_LENGTH + 1];
  // Only a null buffer is refused.
  (void)DefinitionHeaderWrite(header, nullptr);
  return std::string(header) + text;
}

TEST(WwwKind, StoredTextsAreClassifiedByTheirBeginning) {
  struct Case {
    const char* text;
    dv::WwwObjectKind kind;
  } cases[] = {
      {"[Submit]\r\nSubmitName=b\r\n", dv::WwwObjectKind::kSelector},
      {" \r\n\t[dvclist]\r\nx=y\r\n[Submit]", dv::WwwObjectKind::kSelector},
      {"; a comment line\r\nTemplate: x", dv::WwwObjectKind::kConnector},
      {"// comment", dv::WwwObjectKind::kConnector},
      {"sqlstatement: q\r\n", dv::WwwObjectKind::kConnector},
      {"Errors are listed here", dv::WwwObjectKind::kConnector},  // the prefix Error
      {"GetVariable x", dv::WwwObjectKind::kTemplate},
      {"<html><body></body></html>", dv::WwwObjectKind::kTemplate},
      {"#repeat var=a\r\n#endrepeat", dv::WwwObjectKind::kConnector},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dv::ClassifyWwwObjectText(WithHeader(c.text)), c.kind) << c.text;
  }
  // Without a header, a text shorter than 14 characters is a template.
  EXPECT_EQ(dv::ClassifyWwwObjectText("[Submit]"), dv::WwwObjectKind::kTemplate);
  EXPECT_EQ(dv::ClassifyWwwObjectText("[Submit]\r\nSubmitName=x"), dv::WwwObjectKind::kSelector);
}

TEST(WwwKind, KindNames) {
  EXPECT_EQ(KindFromName("template"), dv::WwwObjectKind::kTemplate);
  EXPECT_EQ(KindFromName("connector"), dv::WwwObjectKind::kConnector);
  EXPECT_EQ(KindFromName("selector"), dv::WwwObjectKind::kSelector);
  EXPECT_EQ(KindFromName("Selector"), dv::WwwObjectKind::kUnknown);
}

}  // namespace
}  // namespace dvadmin
