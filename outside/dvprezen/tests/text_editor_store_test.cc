// The text editor's reads and saves against a scratch server: the header kept apart and
// renewed, a text that is no UTF-8 refused with its bytes kept, the kind bits set by the
// registered classification only, a new object named on its first save (a taken name asked
// again, a failed save leaving no object), another user's lock, and a text of a megabyte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dvkernel.h"
#include "dvprezen_services.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "text_editor_store.h"

namespace {

using dv::prezen::EditorRead;
using dv::prezen::EditorSaveTarget;

// The tests call ReadEditorText and SaveEditorText and then check the object through raw kernel
// reads, so an error in the editor's code cannot hide itself. A read yields the header and the
// text separately; a save takes both back, renews the header and works through an EditorSaveTarget
// that carries the connection, the object number and the two callbacks. Answers plays the user
// behind those callbacks, scripting the names and recording the messages. The kind classification
// is registered apart from the target, so each test that depends on it sets it first.
constexpr DvNumber kObjectTable = 1;

// A classification that marks texts beginning (behind the header) with "C" as connectors
// and every other as a selector, so that a test tells it from the stored bits.
int DV_STDCALL FakeClassify(const char* stored) {
  // The length test comes first, so the character behind the header is read only when there is
  // one. A stored text of a bare header gets 2.
  return std::strlen(stored) > DV_DEFINITION_HEADER_LENGTH &&
                 stored[DV_DEFINITION_HEADER_LENGTH] == 'C'
             ? 1
             : 2;
}

// One instance serves one save or one series of saves; next moves on with each name given, so a
// name is not offered twice.
struct Answers {
  std::vector<std::string> names;  // answered in turn; past the end: cancel
  size_t next = 0;
  std::vector<int> reported;
};

// Returns 1 with a name and 0 for cancel. The buffer must hold DVPREZEN_OBJECT_NAME_MAX + 1 bytes:
// std::string::copy writes no ending zero, so clearing the whole buffer first is what terminates
// the name, even one of full length.
int DV_STDCALL Ask(void* context, char* name) {
  auto* answers = static_cast<Answers*>(context);
  if (answers->next >= answers->names.size()) return 0;
  std::memset(name, 0, DVPREZEN_OBJECT_NAME_MAX + 1);
  answers->names[answers->next++].copy(name, DVPREZEN_OBJECT_NAME_MAX);
  return 1;
}

void DV_STDCALL Report(void* context, int message) {
  static_cast<Answers*>(context)->reported.push_back(message);
}

class TextEditorStoreTest : public dv::scratch::ConnectedServerTest {
 protected:
  TextEditorStoreTest() : ConnectedServerTest("te", "Shop") {}
  void TearDown() override {
    // The classification outlasts the fixture object. Left registered, it would set kind bits in a
    // later test that expects none.
    SetKindClassifier(nullptr);
    ConnectedServerTest::TearDown();
  }

  // Gives the raw bytes, header and ending zero included. The length is asked first to size the
  // buffer, and the result is then cut to the bytes really read. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  std::string Stored(DvNumber number) {
    uint32_t length = 0;
    EXPECT_EQ(VarLengthGet(connection(), kObjectTable, number, kDvObjColDefinition, 0xFFFF,
                           &length), 0);
    std::string stored(length, '\0');
    uint32_t got = 0;
    if (length > 0) {
      EXPECT_EQ(VarPartRead(connection(), kObjectTable, number, kDvObjColDefinition, 0xFFFF, 0,
                            length, stored.data(), &got), 0);
    }
    stored.resize(got);
    return stored;
  }
  uint8_t Flags(DvNumber number) {
    uint8_t flags = 0;
    EXPECT_EQ(AttributeRead(connection(), kObjectTable, number, kDvObjColFlags, 0xFFFF, &flags), 0);
    return flags;
  }
  void SetFlags(DvNumber number, uint8_t flags) {
    ASSERT_EQ(AttributeWrite(connection(), kObjectTable, number, kDvObjColFlags, 0xFFFF, &flags), 0);
  }
  // With DV_NO_NUMBER as the number, the save creates a new object. The target keeps only a
  // pointer to answers, which must outlive each save made with it.
  EditorSaveTarget Target(DvNumber number, Answers* answers, bool set_kind = true) {
    EditorSaveTarget target;
    target.connection = connection();
    target.category = kDvCategoryWww;
    target.number = number;
    target.set_kind = set_kind;
    target.ask = Ask;
    target.report = Report;
    target.context = answers;
    return target;
  }
  void WriteRaw(DvNumber number, const std::string& stored) {
    ASSERT_EQ(VarPartWrite(connection(), kObjectTable, number, kDvObjColDefinition, 0xFFFF, 0,
                           static_cast<uint32_t>(stored.size()), stored.data()), 0);
    ASSERT_EQ(VarLengthSet(connection(), kObjectTable, number, kDvObjColDefinition, 0xFFFF,
                           static_cast<uint32_t>(stored.size())), 0);
  }
};

TEST_F(TextEditorStoreTest, ReadKeepsTheHeaderApartAndRefusesTextThatIsNoUtf8) {
  // In the last case 0xE8 opens a three-byte UTF-8 sequence, but 0xE1 is no continuation byte, so
  // the text cannot be decoded. The empty text behind a header is a valid read, distinct from a
  // refused one.
  const struct {
    const char* name;
    std::string text;
    bool with_header;
    EditorRead read;
  } kCases[] = {
      {"Hlavicka", "<html>stránka</html>", true, EditorRead::kRead},
      {"Bez", "Template: Stranka\r\n", false, EditorRead::kRead},
      {"Prazdny", "", true, EditorRead::kRead},
      {"Latin2", "<html>\xE8\xE1st</html>", true, EditorRead::kNotUtf8},
  };
  for (const auto& c : kCases) {
    DvNumber number = dv::scratch::StoreObject(connection(), c.name, kDvCategoryWww, c.text,
                                               c.with_header);
    ASSERT_NE(number, DV_NO_NUMBER) << c.name;
    std::string before = Stored(number);
    // Filled beforehand to show that the read replaces both strings: an object without a header
    // must give an empty header, not the old one.
    std::string header = "stale";
    std::string text = "stale";
    EXPECT_EQ(dv::prezen::ReadEditorText(connection(), number, kDvObjColDefinition, &header,
                                         &text),
              c.read)
        << c.name;
    EXPECT_EQ(Stored(number), before) << c.name;  // a read changes nothing
    // After a refusal the two strings are not checked; only the stored bytes matter.
    if (c.read != EditorRead::kRead) continue;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(header.size(), c.with_header ? size_t{DV_DEFINITION_HEADER_LENGTH} : 0u) << c.name;
    if (c.with_header) {
      EXPECT_EQ(header, before.substr(0, DV_DEFINITION_HEADER_LENGTH));
    }
  }
}

TEST_F(TextEditorStoreTest, SaveRenewsTheHeaderAndSetsKindBitsOnlyWhenAsked) {
  DvNumber number =
      dv::scratch::StoreObject(connection(), "Stranka", kDvCategoryWww, "<html/>", true);
  ASSERT_NE(number, DV_NO_NUMBER);
  // The kind sits in the low three bits. In the second case 0xF9 loses its old 1 and gets 2,
  // giving 0xFA; merely adding the bits would give 0xFB. In the last case the text would classify
  // as 1, so an unchanged 0xFA shows that nothing was classified.
  const struct {
    bool classifier;
    bool set_kind;
    const char* text;
    uint8_t flags;  // before: 0xF8 are other bits, kept
    uint8_t expected;
  } kCases[] = {
      {true, true, "Connector text", 0xF8, 0xF9},
      {true, true, "<html>jiná</html>", 0xF9, 0xFA},
      {true, false, "Connector text", 0xF8, 0xF8},  // not asked: bits stay
      {false, true, "Connector text", 0xFA, 0xFA},  // no classification: bits stay
  };
  for (const auto& c : kCases) {
    SetKindClassifier(c.classifier ? FakeClassify : nullptr);
    // All cases save to the same object, so the flags left by the case before are overwritten
    // first.
    SetFlags(number, c.flags);
    std::string header;
    std::string text;
    ASSERT_EQ(dv::prezen::ReadEditorText(connection(), number, kDvObjColDefinition, &header,
                                         &text),
              EditorRead::kRead);
    Answers answers;
    EditorSaveTarget target = Target(number, &answers, c.set_kind);
    std::string name = "Stranka";
    ASSERT_EQ(dv::prezen::SaveEditorText(&target, &header, c.text, &name), 1) << c.text;
    std::string stored = Stored(number);
    ASSERT_GT(stored.size(), size_t{DV_DEFINITION_HEADER_LENGTH});
    EXPECT_EQ(DefinitionHeaderTest(stored.c_str(), nullptr, 0), 1);
    // The save stores one zero byte behind the text, which the string literal alone would not
    // include in the comparison.
    EXPECT_EQ(stored.substr(DV_DEFINITION_HEADER_LENGTH), std::string(c.text) + '\0');
    // The caller's header is updated to the one just written, so a further save starts from the
    // current state.
    EXPECT_EQ(header, stored.substr(0, DV_DEFINITION_HEADER_LENGTH));
    EXPECT_EQ(Flags(number), c.expected) << c.text;
    EXPECT_TRUE(answers.reported.empty());
  }
}

TEST_F(TextEditorStoreTest, FirstSaveOfANewObjectNamesAndCreatesIt) {
  SetKindClassifier(FakeClassify);
  // Occupies the name that the first two cases run into.
  ASSERT_NE(dv::scratch::StoreObject(connection(), "Stranka", kDvCategoryWww, "x", true),
            DV_NO_NUMBER);
  // The first case answers "stranka", which counts as taken although only its case differs, then
  // "Nova", which is accepted. In the second the names run out after one report, so Ask cancels.
  // The third cancels at once, with nothing to report.
  const struct {
    std::vector<std::string> names;
    int saved;
    std::vector<int> reported;
    const char* found;  // the object that must exist afterwards, or null
  } kCases[] = {
      {{"stranka", "Nova"}, 1, {DVPREZEN_MSG_NAME_TAKEN}, "Nova"},
      {{"Stranka"}, 0, {DVPREZEN_MSG_NAME_TAKEN}, nullptr},  // then cancelled
      {{}, 0, {}, nullptr},
  };
  for (const auto& c : kCases) {
    Answers answers;
    answers.names = c.names;
    EditorSaveTarget target = Target(DV_NO_NUMBER, &answers);
    std::string header;
    // Only a proposal: a successful save replaces it with the name the user gave.
    std::string name = "Navrh";
    EXPECT_EQ(dv::prezen::SaveEditorText(&target, &header, "Connector: nový", &name), c.saved);
    EXPECT_EQ(answers.reported, c.reported);
    if (c.found == nullptr) {
      EXPECT_EQ(target.number, DV_NO_NUMBER);
      continue;
    }
    // Looked up by name instead of relying on target.number, which proves that the object exists
    // under the new name and that the target now points to it.
    DvNumber found = DV_NO_NUMBER;
    ASSERT_EQ(ObjectFind(connection(), c.found, kDvCategoryWww, &found), 0);
    EXPECT_EQ(found, target.number);
    EXPECT_EQ(name, c.found);
    EXPECT_EQ(Stored(found).substr(DV_DEFINITION_HEADER_LENGTH), "Connector: nový" + std::string(1, '\0'));
    // Masks out the other flag bits, whose values in a new object are not the subject here.
    EXPECT_EQ(Flags(found) & 7, 1);
  }
}

TEST_F(TextEditorStoreTest, AnotherUsersLockRefusesReadAndSave) {
  DvNumber number =
      dv::scratch::StoreObject(connection(), "Stranka", kDvCategoryWww, "<html/>", true);
  ASSERT_NE(number, DV_NO_NUMBER);
  std::string before = Stored(number);
  // A record lock holds against other connections, so a second one is needed to stand for the
  // other user.
  dv::scratch::ConnectionBlock other;
  ASSERT_EQ(dv::scratch::ConnectAsOwner(other.handle(), server_, "Shop"), "");
  ASSERT_EQ(RecordWriteLock(other.handle(), kObjectTable, number), 0);
  std::string header;
  std::string text;
  EXPECT_EQ(dv::prezen::ReadEditorText(connection(), number, kDvObjColDefinition, &header, &text),
            EditorRead::kBusy);
  Answers answers;
  EditorSaveTarget target = Target(number, &answers);
  std::string name = "Stranka";
  EXPECT_EQ(dv::prezen::SaveEditorText(&target, &header, "jiný", &name), 0);
  EXPECT_EQ(answers.reported, std::vector<int>{DVPREZEN_MSG_OBJECT_BUSY});
  EXPECT_EQ(RecordWriteUnlock(other.handle(), kObjectTable, number), 0);
  EXPECT_EQ(ServerDisconnect(other.handle()), 0);
  // Compared only after the unlock, so the check does not depend on how raw reads behave under a
  // foreign lock.
  EXPECT_EQ(Stored(number), before);
  // Released: the lock of the refused save was never taken, the next one succeeds.
  EXPECT_EQ(dv::prezen::SaveEditorText(&target, &header, "jiný", &name), 1);
}

TEST_F(TextEditorStoreTest, AMegabyteTextComesBackWhole) {
  DvNumber number = dv::scratch::StoreObject(connection(), "Velky", kDvCategoryWww, "x", true);
  ASSERT_NE(number, DV_NO_NUMBER);
  // The piece added below is 35 bytes in UTF-8, so 29960 repeats give 1048600 bytes, just over 1
  // << 20. Its two-byte letters fall at many different offsets, which would show up a transfer
  // that damages a letter at a block edge.
  std::string big;
  while (big.size() < (1u << 20)) big += "SQLStatement: řádek\r\n+ SELECT 1\r\n";
  Answers answers;
  EditorSaveTarget target = Target(number, &answers);
  std::string header;
  std::string name = "Velky";
  ASSERT_EQ(dv::prezen::SaveEditorText(&target, &header, big, &name), 1);
  std::string text;
  ASSERT_EQ(dv::prezen::ReadEditorText(connection(), number, kDvObjColDefinition, &header, &text),
            EditorRead::kRead);
  EXPECT_EQ(text.size(), big.size());
  // A plain comparison, because EXPECT_EQ would print both megabyte strings on a failure.
  EXPECT_TRUE(text == big);
}

}  // namespace
