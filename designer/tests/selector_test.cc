// Tests of the selector model and its editor's rules, and of the profile-style text readers
// it stands on.
#include <gtest/gtest.h>

#include <string>

#include "common/limits.h"
#include "common/text_helpers.h"
#include "designer/ini_text.h"
#include "designer/selector.h"
#include "designer/selector_editor.h"
#include "designer_test_support.h"

namespace dv {
namespace {

std::string Value(const char* section, const char* key, const char* text) {
  char out[64];
  ReadIniValueOrKeys(section, key, "DEF", out, sizeof(out), text);
  return out;
}

TEST(IniTextTest, ValuesAndKeys) {
  const char* text =
      "before=1\n[Submit]\nSubmitName=go\nsubmit = =x\n[]\n[ab\nlost=1\n[ other ]\nk=v\r\n";
  EXPECT_EQ(Value("Submit", "Submit", text), "x");  // does not match SubmitName=
  EXPECT_EQ(Value("submit", "SUBMITNAME", text), "go");
  EXPECT_EQ(Value("Submit", "before", text), "DEF");
  EXPECT_EQ(Value("Submit", "lost", text), "DEF");  // "[]" and "[ab" leave no section
  EXPECT_EQ(Value("other", "k", text), "DEF");      // the header is "[ other ]"
  EXPECT_EQ(Value(" other ", "k", text), "v");
  EXPECT_EQ(ListIniKeys("Submit", text), (std::vector<std::string>{"SubmitName", "submit "}));
  EXPECT_EQ(ListIniKeys("s", "[s]\na=1\nb = 2\nc\n"), (std::vector<std::string>{"a", "b "}));
  char keys[8];
  EXPECT_EQ(ReadIniValueOrKeys("s", nullptr, nullptr, keys, sizeof(keys), "[s]\na=1\nc\nbb=2\n"),
            1);
  EXPECT_EQ(std::string(keys, 6), std::string("a\0bb\0\0", 6));
}

TEST(IniTextTest, LongLinesAreCut) {
  std::string text = std::string(5000, 'x') + "\nnext\n";
  const char* cursor = text.c_str();
  char line[4096];
  ASSERT_EQ(ReadLineToLf(line, 4095, &cursor), 1);
  EXPECT_EQ(std::string(line).size(), 4095u);
  ASSERT_EQ(ReadLineToLf(line, 4095, &cursor), 1);
  EXPECT_STREQ(line, "next\n");
  EXPECT_EQ(ReadLineToLf(line, 4095, &cursor), 0);
}

TEST(SelectorTest, ParseAndSerialize) {
  const char* text =
      "[Submit]\r\nSubmitName=action\r\n[DVClist]\r\nsave=Store\r\ndelete = Remove\r\n"
      "comment line\r\nlist=`Order list`\r\n";
  Selector selector;
  ASSERT_EQ(selector.Parse(text), 1);
  EXPECT_EQ(*selector.submit_name, "action");
  ASSERT_EQ(selector.entries.Count(), 3);
  EXPECT_EQ(selector.entries.At(1)->value, "delete ");
  EXPECT_EQ(selector.entries.At(1)->object, "Remove");
  EXPECT_EQ(*selector.Serialize(),
            "[Submit]\r\nSubmitName=action\r\n[DVClist]\r\nsave=Store\r\ndelete =Remove\r\n"
            "list=`Order list`\r\n");
  Selector again;
  ASSERT_EQ(again.Parse(selector.Serialize()->c_str()), 1);
  EXPECT_EQ(*again.Serialize(), *selector.Serialize());
}

TEST(SelectorTest, NoSubmitNameAndUnreadablePairs) {
  Selector selector;
  EXPECT_EQ(selector.Parse("[DVClist]\na=b\n"), 0);
  EXPECT_FALSE(selector.submit_name);
  EXPECT_EQ(selector.entries.Count(), 0);
  EXPECT_FALSE(selector.Serialize());
  EXPECT_EQ(selector.Parse("[Submit]\nSubmitName=s\n[DVClist]\na=A\nb=\nc=C\n"), 0);
  EXPECT_EQ(selector.entries.Count(), 1);  // the pairs before the unreadable one stay
}

TEST(SelectorTest, ManyKeysAreAllRead) {
  std::string text = "[Submit]\nSubmitName=s\n[DVClist]\n";
  for (int i = 0; i < 400; ++i) {
    text += "button number " + std::to_string(i) + "=object" + std::to_string(i) + "\n";
  }
  Selector selector;
  ASSERT_EQ(selector.Parse(text.c_str()), 1);
  ASSERT_EQ(selector.entries.Count(), 400);
  EXPECT_EQ(selector.entries.At(399)->object, "object399");
}

TEST(SelectorEditorTest, Rules) {
  dvtest::RecordingPresentation presentation;
  Selector selector;
  ASSERT_EQ(selector.Parse("[Submit]\nSubmitName=s\n[DVClist]\nSave=A\nlist=B\n"), 1);
  SelectorEditor editor(selector, {"Orders2", "orders", "B"});
  EXPECT_EQ(SelectorEditor::Caption(nullptr), "Editace selektoru (dosud beze jména)");
  EXPECT_EQ(SelectorEditor::Caption("Volba"), "Editace selektoru Volba");
  EXPECT_EQ(editor.ObjectIndex("ORDERS"), 1);  // exactly, never the prefix "Orders2"
  EXPECT_EQ(editor.ObjectIndex("Order"), -1);
  EXPECT_TRUE(editor.CanSet("x", 0));
  EXPECT_FALSE(editor.CanSet("", 0));
  EXPECT_FALSE(editor.CanSet("x", -1));
  EXPECT_TRUE(editor.CanDelete("SAVE"));
  EXPECT_EQ(editor.Set(nullptr, "Save", 1), SelectorSetResult::kUpdated);
  EXPECT_EQ(selector.entries.At(0)->object, "orders");
  EXPECT_EQ(editor.Set(nullptr, "SAVE", 2), SelectorSetResult::kUnchanged);
  EXPECT_EQ(selector.entries.At(0)->object, "orders");
  EXPECT_EQ(editor.Set(nullptr, "new", 2), SelectorSetResult::kAdded);
  EXPECT_EQ(editor.Set(nullptr, "a=b", 2), SelectorSetResult::kBadValue);
  EXPECT_EQ(editor.Set(nullptr, "[x", 2), SelectorSetResult::kBadValue);
  EXPECT_EQ(editor.Set(nullptr, "y", -1), SelectorSetResult::kNoObject);
  EXPECT_EQ(editor.Set(nullptr, "", 1), SelectorSetResult::kNothing);
  ASSERT_EQ(presentation.messages.size(), 3u);
  EXPECT_EQ(presentation.messages[2], "Chyba: Vyberte konektor/šablonu, která má být volána.");
  EXPECT_TRUE(editor.Delete("LIST"));
  EXPECT_FALSE(editor.Delete("gone"));
  EXPECT_FALSE(editor.Confirm(nullptr, ""));
  EXPECT_EQ(presentation.messages.back(), "Chyba: Zadejte název tlačítka Submit.");
  EXPECT_TRUE(editor.Confirm(nullptr, "button"));
  EXPECT_EQ(*selector.Serialize(),
            "[Submit]\r\nSubmitName=button\r\n[DVClist]\r\nSave=orders\r\nnew=B\r\n");
}

// Every value dialog 140 accepts is read back as typed, by the editor and by dvcgi's
// line reader; the others are refused with their message and change nothing.
TEST(SelectorEditorTest, TypedValues) {
  const std::string long_object(200, 'o');
  struct Case {
    std::string value;
    SelectorSetResult result;
  } cases[] = {
      {"", SelectorSetResult::kNothing},
      {"a=b", SelectorSetResult::kBadValue},
      {"=", SelectorSetResult::kBadValue},
      {"[Submit]", SelectorSetResult::kBadValue},
      {"  ", SelectorSetResult::kBadValue},
      {" lead", SelectorSetResult::kBadValue},
      {"trail ", SelectorSetResult::kBadValue},
      {std::string(255 - 1 - long_object.size(), 'v'), SelectorSetResult::kAdded},
      {std::string(256 - 1 - long_object.size(), 'w'), SelectorSetResult::kTooLong},
      {"50 %", SelectorSetResult::kAdded},
      {"it's \"ok\"", SelectorSetResult::kAdded},
      {"`quoted`", SelectorSetResult::kAdded},
      {"Uložit změny", SelectorSetResult::kAdded},
      {"in the middle", SelectorSetResult::kAdded},
      {"a[1]", SelectorSetResult::kAdded},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.value);
    dvtest::RecordingPresentation presentation;
    Selector selector;
    ASSERT_EQ(selector.Parse("[Submit]\nSubmitName=s\n[DVClist]\nZpět=A\n"), 1);
    SelectorEditor editor(selector, {long_object, "A"});
    EXPECT_EQ(editor.Set(nullptr, item.value, 0), item.result);
    bool changed = item.result == SelectorSetResult::kAdded;
    EXPECT_EQ(selector.entries.Count(), changed ? 2 : 1);
    EXPECT_EQ(presentation.messages.size(),
              changed || item.result == SelectorSetResult::kNothing ? 0u : 1u);
    if (!changed) continue;
    std::string text = *selector.Serialize();
    Selector again;
    ASSERT_EQ(again.Parse(text.c_str()), 1);
    ASSERT_EQ(again.entries.Count(), 2);
    EXPECT_EQ(again.entries.At(1)->value, item.value);
    EXPECT_EQ(again.entries.At(1)->object, long_object);
    char object[kReadLineMax + 1];
    ReadIniValue("DVClist", item.value.c_str(), "none", object, kReadLineMax, text.c_str());
    EXPECT_EQ(std::string(object), long_object);
  }
  // Another case of a listed value changes nothing; the national letters fold too.
  Selector selector;
  ASSERT_EQ(selector.Parse("[Submit]\nSubmitName=s\n[DVClist]\nUložit Změny=A\n"), 1);
  SelectorEditor editor(selector, {"B", "A"});
  EXPECT_EQ(editor.Set(nullptr, "ULOŽIT ZMĚNY", 0), SelectorSetResult::kUnchanged);
  EXPECT_EQ(selector.entries.At(0)->object, "A");
}

// A pair's object the combo lacks is added and selected, so OK keeps it.
TEST(SelectorEditorTest, StoredObjectMissingFromTheCombo) {
  Selector selector;
  ASSERT_EQ(selector.Parse("[Submit]\nSubmitName=s\n[DVClist]\nGo=Gone\n"), 1);
  SelectorEditor editor(selector, {"Gone2", "B"});
  EXPECT_EQ(editor.ObjectIndex("gone"), -1);
  int index = editor.ShowObject("Gone");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(editor.ShowObject("GONE"), 2);  // once only
  EXPECT_EQ(editor.ShowObject("b"), 1);
  EXPECT_EQ(editor.Set(nullptr, "Go", index), SelectorSetResult::kUpdated);
  EXPECT_EQ(selector.entries.At(0)->object, "Gone");
}

}  // namespace
}  // namespace dv
