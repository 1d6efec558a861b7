// The editors' services without windows: name validity, the header of a new definition,
// the message table, the kernel's last error, notifications, object lists and the modal
// brackets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dvprezen_services.h"
#include "server_fixture.h"

namespace dvtest {
namespace {

TEST(ObjectNamesTest, ValidityTable) {
  const struct {
    const char* name;
    int valid;
  } kCases[] = {
      {"a", 1},
      {"Objednávka", 1},                                     // UTF-8 letters count as bytes
      {"1234567890123456789012345678901", 1},                // 31 bytes
      {"12345678901234567890123456789012", 0},               // 32 bytes
      {"příliš_dlouhé_jméno_objektu_xyz", 0},                // 31 letters, more bytes
      {"", 0},
      {"with space", 1},
      {"tab\there", 0},
      {"new\nline", 0},
      {"del\x7f", 0},
      {"back`quote", 0},
      {" lead", 0},                                          // the kernel refuses end blanks
      {"trail ", 0},
      {"\xc4", 0},                                          // not UTF-8
      {"a\xc4z", 0},
      {"\xed\xa0\x80", 0},                                 // a surrogate
      {"\xe0\x80\xaf", 0},                                 // overlong
      {"\xf4\x90\x80\x80", 0},                             // past U+10FFFF
      {"\xe2\x82", 0},                                     // cut short
      {"\xf0\x9f\x98\x80", 1},                             // four bytes
  };
  for (const auto& c : kCases) EXPECT_EQ(IsValidObjectName(c.name), c.valid) << c.name;
  EXPECT_EQ(IsValidObjectName(nullptr), 0);
}

TEST(ObjectNamesTest, ClipKeepsWholeCharacters) {
  const struct {
    std::string name;
    std::string clipped;
  } kCases[] = {
      {"short", "short"},
      {std::string(31, 'a'), std::string(31, 'a')},
      {std::string(40, 'a'), std::string(31, 'a')},
      {std::string(30, 'a') + "čx", std::string(30, 'a')},         // č would be cut in two
      {std::string(29, 'a') + "čx", std::string(29, 'a') + "č"},   // č ends at byte 31
      {std::string(28, 'a') + "\xe2\x82\xac" + "x", std::string(28, 'a') + "\xe2\x82\xac"},
      {std::string(29, 'a') + "\xe2\x82\xac", std::string(29, 'a')},
  };
  for (const auto& c : kCases) {
    std::vector<char> buffer(c.name.begin(), c.name.end());
    buffer.push_back('\0');
    ClipObjectName(buffer.data());
    EXPECT_EQ(std::string(buffer.data()), c.clipped) << c.name;
  }
}

TEST(MessageTableTest, NameTakenIsKnownOthersAreNot) {
  ASSERT_NE(GetMessageText(DVPREZEN_MSG_NAME_TAKEN), nullptr);
  EXPECT_NE(std::string(GetMessageText(DVPREZEN_MSG_NAME_TAKEN)).find("existuje"),
            std::string::npos);
  EXPECT_EQ(GetMessageText(0), nullptr);
  EXPECT_EQ(GetMessageText(1333), nullptr);
}

struct Heard {
  std::vector<std::string> events;
};

void DV_STDCALL OnCreated(void* context, void*, int category, const char* name, DvNumber number) {
  static_cast<Heard*>(context)->events.push_back("created " + std::to_string(category) + " " +
                                                 name + " " + std::to_string(number));
}
void DV_STDCALL OnChanged(void* context, void*, DvNumber number, int category) {
  static_cast<Heard*>(context)->events.push_back("changed " + std::to_string(number) + " " +
                                                 std::to_string(category));
}

void DV_STDCALL OnDeleted(void* context, void*, int category, const char* name) {
  static_cast<Heard*>(context)->events.push_back("deleted " + std::to_string(category) + " " +
                                                 name);
}

TEST(NotificationsTest, ReachTheRegisteredListenerOnly) {
  NotifyObjectCreated(nullptr, 18, "lost", 1);  // no listener: dropped
  Heard heard;
  DvObjectListener listener{&heard, OnCreated, OnChanged, OnDeleted};
  SetObjectListener(&listener);
  NotifyObjectCreated(nullptr, 18, "page", 7);
  NotifyObjectChanged(nullptr, 7, 18);
  NotifyObjectCreated(nullptr, 0, nullptr, 8);  // a missing name comes as ""
  NotifyObjectDeleted(nullptr, 20, "Fw_answer_id");
  NotifyObjectDeleted(nullptr, 0, nullptr);
  // A listener without the member for deletions hears the others only.
  DvObjectListener older{&heard, OnCreated, OnChanged, nullptr};
  SetObjectListener(&older);
  NotifyObjectDeleted(nullptr, 18, "unheard");
  SetObjectListener(nullptr);
  NotifyObjectChanged(nullptr, 9, 18);
  NotifyObjectDeleted(nullptr, 18, "lost");
  EXPECT_EQ(heard.events,
            (std::vector<std::string>{"created 18 page 7", "changed 7 18", "created 0  8",
                                      "deleted 20 Fw_answer_id", "deleted 0 "}));
}

TEST(ModalStateTest, BracketsNestAndAnExtraLeaveDoesNothing) {
  EXPECT_EQ(ModalDepth(), 0);
  LeaveModalState();
  EXPECT_EQ(ModalDepth(), 0);
  EnterModalState(nullptr, nullptr);
  EnterModalState(nullptr, nullptr);
  EXPECT_EQ(ModalDepth(), 2);
  LeaveModalState();
  LeaveModalState();
  LeaveModalState();
  EXPECT_EQ(ModalDepth(), 0);
  EnterModalState(nullptr, nullptr);  // a later bracket opens afresh
  EXPECT_EQ(ModalDepth(), 1);
  LeaveModalState();
}

struct Collect {
  std::vector<std::string> names;
  size_t stop_after;
};

int DV_STDCALL AddName(void* context, const char* name) {
  auto* c = static_cast<Collect*>(context);
  c->names.emplace_back(name);
  return c->names.size() < c->stop_after ? 1 : 0;
}

class ObjectServicesTest : public ServerTest {
 protected:
  DvNumber PutWww(const char* name, uint8_t kind) {
    DvNumber number = dv::scratch::StoreObject(connection(), name, 18, "x", true);
    EXPECT_NE(number, DV_NO_NUMBER) << name;
    EXPECT_EQ(AttributeWrite(connection(), 1, number, kDvObjColFlags, 0xFFFF, &kind), 0);
    return number;
  }
  std::vector<std::string> Names(int category, int kinds, size_t stop_after = 1000) {
    Collect collect{{}, stop_after};
    EXPECT_EQ(EnumObjectNames(connection(), category, kinds, AddName, &collect), 1);
    return collect.names;
  }
};

TEST_F(ObjectServicesTest, NewHeaderIsAKernelHeader) {
  std::string header = GetNewObjectHeaderText(connection());
  ASSERT_EQ(header.size(), 46u);
  EXPECT_EQ(DefinitionHeaderTest((header + "text").c_str(), nullptr, 0), 1);
  char written[47] = {};
  EXPECT_EQ(DefinitionHeaderWrite(written, header.c_str()), 0);  // takes it as its source
}

TEST_F(ObjectServicesTest, ListsWwwObjectsByKindInOrderOfName) {
  PutWww("zeta", 0);
  PutWww("Alfa", 1);
  PutWww("beta", 2);
  PutWww("Gama", 0);
  EXPECT_EQ(Names(18, DVPREZEN_LIST_PAGES), (std::vector<std::string>{"Alfa", "Gama", "zeta"}));
  EXPECT_EQ(Names(18, DVPREZEN_LIST_SELECTORS), (std::vector<std::string>{"beta"}));
  EXPECT_EQ(Names(18, 7), (std::vector<std::string>{"Alfa", "beta", "Gama", "zeta"}));
  EXPECT_EQ(Names(18, DVPREZEN_LIST_PLAIN), std::vector<std::string>{});
  EXPECT_EQ(Names(18, 7, 2), (std::vector<std::string>{"Alfa", "beta"}));  // the callback stops
}

TEST_F(ObjectServicesTest, ListsTablesAsPlainObjects) {
  Sql("CREATE TABLE Orders (id INTEGER)");
  Sql("CREATE TABLE clients (id INTEGER)");
  std::vector<std::string> tables = Names(0, DVPREZEN_LIST_PLAIN);
  ASSERT_GE(tables.size(), 2u);
  auto at = [&](const char* name) { return std::find(tables.begin(), tables.end(), name) - tables.begin(); };
  EXPECT_LT(at("clients"), at("Orders"));
  EXPECT_LT(at("Orders"), static_cast<long>(tables.size()));
  EXPECT_EQ(Names(0, DVPREZEN_LIST_PAGES), std::vector<std::string>{});
}

TEST_F(ObjectServicesTest, LastKernelErrorNamesNumberAndText) {
  ASSERT_EQ(ConnectionActivate(connection()), 0);
  DvNumber number = DV_NO_NUMBER;
  EXPECT_NE(ObjectFind(connection(), "nosuch", 18, &number), 0);
  std::string text = GetLastKernelErrorText();
  EXPECT_EQ(text.rfind("Chyba " + std::to_string(ErrorDetailGet(connection())) + ": ", 0), 0u)
      << text;
  EXPECT_GT(text.size(), std::string("Chyba 1: ").size());
  EXPECT_EQ(std::string(GetKernelErrorText(connection())), text);
  EXPECT_EQ(std::string(GetKernelErrorText(nullptr)), "");
}

// A user who answers the prompts in turn, and the messages the prompt reported.
struct Prompting {
  std::vector<std::string> answers;  // "<cancel>" cancels
  size_t asked = 0;
  std::vector<std::string> proposals;
  std::vector<int> reported;
};

int DV_STDCALL Answer(void* context, char* name) {
  auto* p = static_cast<Prompting*>(context);
  p->proposals.emplace_back(name);
  if (p->asked >= p->answers.size() || p->answers[p->asked] == "<cancel>") return 0;
  std::string answer = p->answers[p->asked++];
  std::memset(name, 0, DVPREZEN_OBJECT_NAME_MAX + 1);
  answer.copy(name, DVPREZEN_OBJECT_NAME_MAX);
  return 1;
}

void DV_STDCALL Report(void* context, int message) {
  static_cast<Prompting*>(context)->reported.push_back(message);
}

TEST_F(ObjectServicesTest, AsksAgainForInvalidAndTakenNamesUntilCreated) {
  DvNumber taken = PutWww("Stranka", 0);
  const struct {
    std::vector<std::string> answers;
    int created;
    std::vector<int> reported;
    std::vector<std::string> proposals;
  } kCases[] = {
      {{"Nova"}, 1, {}, {"navrh"}},
      {{"", "back`quote", "Nova2"}, 1, {}, {"navrh", "", "back`quote"}},
      {{"stranka", "Nova3"}, 1, {DVPREZEN_MSG_NAME_TAKEN}, {"navrh", "stranka"}},
      {{"Stranka", "<cancel>"}, 0, {DVPREZEN_MSG_NAME_TAKEN}, {"navrh", "Stranka"}},
      {{"<cancel>"}, 0, {}, {"navrh"}},
  };
  for (const auto& c : kCases) {
    Prompting prompting;
    prompting.answers = c.answers;
    char name[DVPREZEN_OBJECT_NAME_MAX + 1] = "navrh";
    DvNumber number = 12345;
    EXPECT_EQ(CreateObjectAskingName(connection(), 18, name, &number, Answer, Report, &prompting),
              c.created);
    EXPECT_EQ(prompting.reported, c.reported) << c.answers.back();
    EXPECT_EQ(prompting.proposals, c.proposals) << c.answers.back();
    if (c.created == 1) {
      DvNumber found = DV_NO_NUMBER;
      ASSERT_EQ(ObjectFind(connection(), name, 18, &found), 0) << name;
      EXPECT_EQ(found, number);
      EXPECT_NE(number, taken);
    } else {
      EXPECT_EQ(number, DV_NO_NUMBER);
    }
  }
}

TEST_F(ObjectServicesTest, OtherKernelRefusalsEndThePrompt) {
  // Users are made otherwise: the kernel refuses, not for the name.
  Prompting prompting;
  prompting.answers = {"Nova", "Nova"};
  char name[DVPREZEN_OBJECT_NAME_MAX + 1] = "";
  DvNumber number = DV_NO_NUMBER;
  EXPECT_EQ(CreateObjectAskingName(connection(), 1, name, &number, Answer, Report, &prompting), 0);
  EXPECT_EQ(prompting.reported, std::vector<int>{0});
  EXPECT_EQ(prompting.asked, 1u);
}

}  // namespace
}  // namespace dvtest
