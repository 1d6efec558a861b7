// Tests of loading and storing WWW objects through the SQLite kernel: the definition header,
// the creation of new objects with their kind bits, failures that leave nothing behind, the
// web parameters object and the referenced objects of stored definitions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/test_alloc.h"
#include "common/www_object_kind.h"
#include "designer/application_www_params.h"
#include "designer/child_www_objects.h"
#include "designer/connector.h"
#include "designer/process_heap.h"
#include "designer/www_object_store.h"
#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"

namespace dv {
namespace {

class StoreTest : public dvtest::KernelFixture {};

TEST_F(StoreTest, SaveCreatesLoadsBackAndMarksTheKind) {
  dvtest::RecordingPresentation presentation;
  char name[32] = "Orders";
  char header[47] = {};
  ASSERT_EQ(
      SaveWwwObjectImpl(nullptr, connection(), name, header, "SQLStatement: s\r\n+ SELECT 1\r\n"),
      1);
  EXPECT_EQ(DefinitionHeaderTest(header, nullptr, 0), 1);  // the new header came back
  ASSERT_EQ(presentation.notifications, (std::vector<std::string>{"created Orders"}));
  DvNumber number = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), "orders", kDvCategoryWww, &number), 0);
  std::string stored = Stored(number);
  ASSERT_EQ(stored.size(), 46u + 29u + 1u);  // header, text and its NUL
  EXPECT_EQ(
      stored.compare(46, std::string::npos, std::string("SQLStatement: s\r\n+ SELECT 1\r\n\0", 30)),
      0);
  EXPECT_EQ(WwwObjectKindFromFlags(Flags(number)), WwwObjectKind::kConnector);

  char loaded_header[47] = {};
  char* text = nullptr;
  ASSERT_EQ(LoadWwwObjectImpl(nullptr, connection(), "ORDERS", loaded_header, &text), 1);
  EXPECT_EQ(dvtest::TakeText(text), "SQLStatement: s\r\n+ SELECT 1\r\n");
  EXPECT_STREQ(loaded_header, std::string(stored, 0, 46).c_str());
  EXPECT_EQ(LoadWwwObjectImpl(nullptr, connection(), "missing", loaded_header, &text), 0);
  EXPECT_TRUE(presentation.messages.empty());

  // A second save of the existing object keeps its creation time and rewrites the kind.
  ASSERT_EQ(SaveWwwObjectImpl(nullptr, connection(), name, loaded_header,
                              "[Submit]\r\nSubmitName=s\r\n[DVClist]\r\n"),
            1);
  EXPECT_EQ(presentation.notifications.size(), 1u);  // no new object
  EXPECT_EQ(Stored(number).compare(0, 20, stored, 0, 20), 0);
  EXPECT_EQ(WwwObjectKindFromFlags(Flags(number)), WwwObjectKind::kSelector);
  EXPECT_EQ(ExistsWwwObjectImpl(connection(), "Orders"), 1);
  EXPECT_EQ(ExistsWwwObjectImpl(connection(), "Other"), 0);
  EXPECT_EQ(GetWwwObjectTypeByName(connection(), "orders"), 2);
  EXPECT_EQ(GetWwwObjectTypeByName(connection(), "missing"), -1);
}

TEST_F(StoreTest, AnObjectWithoutHeaderGetsANewOne) {
  DvNumber number = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "Bare", kDvCategoryWww, &number), 0);
  const char bare[] = "<html>plain</html>";
  ASSERT_EQ(
      VarPartWrite(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, sizeof(bare), bare), 0);
  char header[47] = {};
  char* text = nullptr;
  ASSERT_EQ(LoadWwwObjectImpl(nullptr, connection(), "Bare", header, &text), 1);
  EXPECT_EQ(dvtest::TakeText(text), bare);
  EXPECT_EQ(header[0], '\0');  // none was there
  char name[32] = "Bare";
  ASSERT_EQ(SaveWwwObjectImpl(nullptr, connection(), name, header, "<html>new</html>"), 1);
  std::string stored = Stored(number);
  EXPECT_EQ(DefinitionHeaderTest(stored.c_str(), nullptr, 0), 1);
  EXPECT_EQ(stored.substr(46), std::string("<html>new</html>\0", 17));
}

TEST_F(StoreTest, NewNamesAreCheckedAndFailuresLeaveNothing) {
  dvtest::RecordingPresentation presentation;
  presentation.invalid_names = {"bad name"};
  presentation.name_answers = {"Good"};
  std::string name = "bad name";
  DvNumber number = DV_NO_NUMBER;
  int write = 1;
  std::string text = "Template: `a`.htd\r\n";
  ASSERT_EQ(
      SaveWwwObjectDefinition(connection(), nullptr, &number, &write, &text, &name, nullptr, 0), 1);
  EXPECT_EQ(name, "Good");
  EXPECT_NE(number, DV_NO_NUMBER);
  // A taken name: message 1334, nothing created.
  std::string taken = "good";
  DvNumber other = DV_NO_NUMBER;
  EXPECT_EQ(
      SaveWwwObjectDefinition(connection(), nullptr, &other, &write, &text, &taken, nullptr, 0), 0);
  EXPECT_EQ(presentation.messages.back(), "message 1334");
  // Cancelling the name prompt creates nothing.
  std::string refused = "bad name";
  presentation.name_answers = {""};
  EXPECT_EQ(
      SaveWwwObjectDefinition(connection(), nullptr, &other, &write, &text, &refused, nullptr, 0),
      0);
  // A write that fails removes the object it created: a text beyond the kernel's limit.
  std::string huge(65u * 1024u * 1024u, 'x');
  std::string fresh = "Fresh";
  EXPECT_EQ(
      SaveWwwObjectDefinition(connection(), nullptr, &other, &write, &huge, &fresh, nullptr, 0), 0);
  EXPECT_EQ(other, DV_NO_NUMBER);
  DvNumber found = DV_NO_NUMBER;
  EXPECT_NE(ObjectFind(connection(), "Fresh", kDvCategoryWww, &found), 0);
  EXPECT_EQ(presentation.notifications, (std::vector<std::string>{"created Good"}));
  // A buffer that cannot be had fails the save; the object created for it is gone again.
  std::string unlucky = "Unlucky";
  FailNthAllocation(1);
  EXPECT_EQ(
      SaveWwwObjectDefinition(connection(), nullptr, &other, &write, &text, &unlucky, nullptr, 0),
      0);
  FailNthAllocation(0);
  EXPECT_NE(ObjectFind(connection(), "Unlucky", kDvCategoryWww, &found), 0);
  // With the write flag clear nothing is stored.
  int no_write = 0;
  DvNumber none = DV_NO_NUMBER;
  EXPECT_EQ(
      SaveWwwObjectDefinition(connection(), nullptr, &none, &no_write, &text, &fresh, nullptr, 0),
      1);
  EXPECT_EQ(none, DV_NO_NUMBER);
}

TEST_F(StoreTest, LockedObjectsAreRefused) {
  dvtest::RecordingPresentation presentation;
  DvNumber number = PutObject("Locked", "x");
  alignas(8) unsigned char other[DV_CONNECTION_BLOCK_SIZE] = {};
  ASSERT_EQ(ConnectionInit(other), 0);
  ASSERT_EQ(ServerConnect(other, server_.c_str(), -1), 0);
  ASSERT_EQ(OwnerLogin(other), 0);
  ASSERT_EQ(ApplicationSelect(other, "App", 0), 0);
  ASSERT_EQ(RecordWriteLock(other, 1, number), 0);
  char header[47] = {};
  char* text = nullptr;
  EXPECT_EQ(LoadWwwObjectImpl(nullptr, connection(), "Locked", header, &text), 0);
  char name[32] = "Locked";
  EXPECT_EQ(SaveWwwObjectImpl(nullptr, connection(), name, header, "y"), 0);
  EXPECT_EQ(GetWwwObjectTypeByName(connection(), "Locked"), -1);
  EXPECT_EQ(presentation.messages,
            (std::vector<std::string>{"Chyba: S WWW objektem někdo pracuje, nelze jej číst.",
                                      "Chyba: S WWW objektem někdo pracuje, nelze jej zapsat."}));
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(other);
}

TEST_F(StoreTest, WebParameters) {
  ApplicationWwwParams params(connection());
  params.Load();
  EXPECT_TRUE(params.use_global);
  EXPECT_EQ(params.level, 1);
  // Applying with the global parameters creates nothing.
  ASSERT_TRUE(params.Leave(nullptr, true, -1, false));
  ASSERT_TRUE(params.Store(nullptr));
  DvNumber number = DV_NO_NUMBER;
  EXPECT_NE(ObjectFind(connection(), "_wparams", kDvCategorySetup, &number), 0);
  dvtest::RecordingPresentation presentation;
  EXPECT_FALSE(params.Leave(nullptr, false, -1, true));
  EXPECT_EQ(presentation.messages.back(), "Chyba: Vyberte úroveň podrobnosti logfile.");
  ASSERT_TRUE(params.Leave(nullptr, false, 2, true));
  ASSERT_TRUE(params.Store(nullptr));
  ASSERT_EQ(ObjectFind(connection(), "_wparams", kDvCategorySetup, &number), 0);
  uint8_t bytes[3] = {};
  uint32_t read = 0;
  ASSERT_EQ(VarPartRead(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, 3, bytes, &read),
            0);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], 2);
  ApplicationWwwParams again(connection());
  again.Load();
  EXPECT_FALSE(again.use_global);
  ASSERT_TRUE(again.Leave(nullptr, true, -1, false));
  ASSERT_TRUE(again.Store(nullptr));
  ASSERT_EQ(VarPartRead(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, 3, bytes, &read),
            0);
  EXPECT_EQ(bytes[0], 0);  // the other two bytes stay
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], 2);
  // A short value is ignored.
  ASSERT_EQ(VarLengthSet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 1), 0);
  ApplicationWwwParams short_value(connection());
  short_value.Load();
  EXPECT_TRUE(short_value.use_global);
  EXPECT_EQ(short_value.level, 1);
}

TEST_F(StoreTest, ReferencedObjectsOfStoredDefinitions) {
  DvNumber page = PutObject("Page", "<a href=\"list.dvc\">x</a><form action=\"`Volba`.dvs\">");
  DvNumber list = PutObject("List", "Template: `Page`.htd\r\nErrorTemplate: `gone`.htd\r\n");
  DvNumber choice = PutObject("Volba", "[Submit]\nSubmitName=s\n[DVClist]\na=List\nb=Page\n");
  ChildWwwObject* entries = nullptr;
  ASSERT_EQ(GetChildWwwObjects(connection(), page, 0, &entries), 1);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(KernelOwnerGet(entries), kDvOwnerEditList);
  // The packed layout: 6 bytes per entry, number then kind, little-endian, ended by {-1, 0}.
  const auto* bytes = reinterpret_cast<const unsigned char*>(entries);
  auto number_at = [&](int i) {
    return static_cast<int16_t>(bytes[6 * i] | bytes[6 * i + 1] << 8);
  };
  auto kind_at = [&](int i) {
    return static_cast<int32_t>(bytes[6 * i + 2] | bytes[6 * i + 3] << 8 | bytes[6 * i + 4] << 16 |
                                bytes[6 * i + 5] << 24);
  };
  EXPECT_EQ(number_at(0), list);
  EXPECT_EQ(kind_at(0), kChildLinkHref);
  EXPECT_EQ(number_at(1), choice);
  EXPECT_EQ(kind_at(1), kChildLinkFormAction);
  EXPECT_EQ(number_at(2), -1);
  EXPECT_EQ(kind_at(2), kChildLinkNone);
  KernelFree(entries);
  ASSERT_EQ(GetChildWwwObjects(connection(), list, 1, &entries), 1);
  bytes = reinterpret_cast<const unsigned char*>(entries);
  EXPECT_EQ(number_at(0), page);
  EXPECT_EQ(kind_at(0), kChildLinkTemplate);
  EXPECT_EQ(number_at(1), -1);
  EXPECT_EQ(kind_at(1), kChildLinkTemplate);
  EXPECT_EQ(number_at(2), -1);
  EXPECT_EQ(kind_at(2), kChildLinkNone);
  KernelFree(entries);
  ASSERT_EQ(GetChildWwwObjects(connection(), choice, 2, &entries), 1);
  bytes = reinterpret_cast<const unsigned char*>(entries);
  EXPECT_EQ(number_at(0), list);
  EXPECT_EQ(number_at(1), page);
  EXPECT_EQ(kind_at(1), kChildLinkSelector);
  EXPECT_EQ(number_at(2), -1);
  KernelFree(entries);
  EXPECT_EQ(GetChildWwwObjects(connection(), 999, 0, &entries), 0);
  EXPECT_EQ(entries, nullptr);
}

TEST_F(StoreTest, ResultColumnsAndProgramsFromTheKernel) {
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(connection(), "CREATE TABLE people (name CHAR(20), born DATE)", &result), 0);
  Connector connector;
  ASSERT_EQ(connector.Load(connection(), nullptr, nullptr, nullptr,
                           "SQLStatement: p\r\n+ SELECT name, born FROM people\r\n", 1),
            1);
  EXPECT_EQ(dvtest::TakeList(connector.GetStatementColumns(nullptr, "p")),
            (std::vector<std::string>{"name", "born"}));
  EXPECT_EQ(connector.GetTypeOfExpression(nullptr, nullptr, "p.born > 1.1.2000"), 2);
  EXPECT_EQ(connector.GetTypeOfExpression(nullptr, nullptr, "p.name + 'x'"), 4);
  DvNumber program = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "Billing", kDvCategoryProgram, &program), 0);
  EXPECT_EQ(dvtest::TakeList(connector.GetApplicationPrograms(nullptr)),
            (std::vector<std::string>{"Billing"}));
}

}  // namespace
}  // namespace dv
