// The program services as dvcgi and dvcedit call them, against a scratch server: projects,
// runs, program variables, SQL with the globals as parameters, and the run state that
// programs leave in dvinet (labels, user and run error texts, request variables, log).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dvinet.h"
#include "dvprezen.h"
#include "name_value_pair.h"
#include "program_label.h"
#include "server_fixture.h"

namespace dvtest {
namespace {

constexpr const char* kShop =
    "-- the shop's program\n"
    "var Flag : Boolean := true;\n"
    "var Qty : Integer := 5;\n"
    "var Big : BigInt;\n"
    "var Price : Money;\n"
    "var Rate : Real := 0.5;\n"
    "var Item : String[20] := 'nail';\n"
    "var Note : Text;\n"
    "var Day : Date;\n"
    "var At : Time;\n"
    "var Stamp : Timestamp;\n"
    "procedure RunProgram\n"
    "  Qty := Qty + 1\n"
    "end\n";

class ProgramServicesTest : public ServerTest {};

TEST_F(ProgramServicesTest, OpenProjectFindsOnlyCompilablePrograms) {
  PutProgram("shop", kShop);
  PutProgram("broken", "var x : Integer; procedure P y := 1 end");
  EXPECT_EQ(OpenProject(connection(), "nosuch"), 0);
  EXPECT_EQ(OpenProject(connection(), "broken"), 0);
  EXPECT_NE(std::string(GetProgramErrorText()).find("unknown variable y"), std::string::npos);
  EXPECT_EQ(RunProgramText(connection(), "RunProgram;"), 2);  // no project is left open
  EXPECT_EQ(OpenProject(connection(), "SHOP"), 1);            // names ignore case
  EXPECT_EQ(RunProgramText(connection(), "RunProgram;"), 1);
  int size = 0;
  ASSERT_EQ(GetProgramVariableInfo(connection(), "qty", &size), 4);
  int32_t qty = 0;
  std::memcpy(&qty, GetProgramVariableValue("QTY"), sizeof(qty));
  EXPECT_EQ(qty, 6);
}

TEST_F(ProgramServicesTest, VariableInfoGivesKernelKindsAndSizes) {
  PutProgram("shop", kShop);
  ASSERT_EQ(OpenProject(connection(), "shop"), 1);
  const struct {
    const char* name;
    int code;
    int size;
  } kVariables[] = {
      {"Flag", 1, 1},  {"Qty", 4, 4},   {"Big", 46, 8}, {"Price", 5, 6}, {"Rate", 6, 8},
      {"Item", 7, 21}, {"Note", 20, 1}, {"Day", 11, 4}, {"At", 12, 4},   {"Stamp", 13, 4},
  };
  for (const auto& v : kVariables) {
    int size = -1;
    EXPECT_EQ(GetProgramVariableInfo(connection(), v.name, &size), v.code) << v.name;
    EXPECT_EQ(size, v.size) << v.name;
    EXPECT_NE(GetProgramVariableValue(v.name), nullptr) << v.name;
  }
  EXPECT_STREQ(static_cast<const char*>(GetProgramVariableValue("item")), "nail");
  int size = -1;
  EXPECT_EQ(GetProgramVariableInfo(connection(), "Missing", &size), 0);
  EXPECT_EQ(GetProgramVariableValue("Missing"), nullptr);
}

std::vector<std::string>* g_names = nullptr;
int g_stop_after = 0;
int DV_STDCALL CollectName(const char* name) {
  g_names->push_back(name);
  return static_cast<int>(g_names->size()) < g_stop_after ? 1 : 0;
}

TEST_F(ProgramServicesTest, EnumProjectNamesInDeclarationOrderUntilTheCallbackStops) {
  PutProgram("shop", kShop);
  std::vector<std::string> names;
  g_names = &names;
  g_stop_after = 100;
  EXPECT_EQ(EnumProjectNames(connection(), CollectName), -1);  // no project yet
  ASSERT_EQ(OpenProject(connection(), "shop"), 1);
  EXPECT_EQ(EnumProjectNames(connection(), CollectName), 10);
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names[0], "Flag");
  EXPECT_EQ(names[9], "Stamp");
  names.clear();
  g_stop_after = 3;
  EXPECT_EQ(EnumProjectNames(connection(), CollectName), 3);
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(ProgramServicesTest, CompileProgramUsesTheThreadsCurrentConnection) {
  PutProgram("shop", kShop);
  EXPECT_EQ(ConnectionCurrentGet(), nullptr);
  EXPECT_EQ(CompileProgram("shop"), 0);
  ASSERT_EQ(ConnectionActivate(connection()), 0);
  EXPECT_EQ(ConnectionCurrentGet(), connection());
  EXPECT_NE(CompileProgram("shop"), 0);
  EXPECT_EQ(CompileProgram("nosuch"), 0);
}

TEST_F(ProgramServicesTest, ReopeningTheSameProgramKeepsItsValues) {
  PutProgram("shop", kShop);
  ASSERT_EQ(OpenProject(connection(), "shop"), 1);
  ASSERT_EQ(RunProgramText(connection(), " Qty := 40"), 1);
  ASSERT_EQ(OpenProject(connection(), "shop"), 1);
  int32_t qty = 0;
  std::memcpy(&qty, GetProgramVariableValue("Qty"), sizeof(qty));
  EXPECT_EQ(qty, 40);
}

TEST_F(ProgramServicesTest, SqlBindsGlobalsAndNeverSplicesThem) {
  Sql("CREATE TABLE stock (item CHAR(40), qty INTEGER)");
  PutProgram("stock",
             "var Item : String[40]; var Qty : Integer; var Found : Integer; var N : Integer;\n"
             "procedure Store\n"
             "  Sql('INSERT INTO stock (item, qty) VALUES (:Item, :Qty)')\n"
             "end\n"
             "procedure Load\n"
             "  Qty := 0\n"
             "  Found := Sql('SELECT qty INTO :Qty FROM stock WHERE item = :Item')\n"
             "end\n");
  ASSERT_EQ(OpenProject(connection(), "stock"), 1);
  const char* kHostile = "x'); DELETE FROM stock; --";
  std::string run =
      std::string(" Item := '") + "x''); DELETE FROM stock; --" + "'; Qty := 7; Store";
  ASSERT_EQ(RunProgramText(connection(), run.c_str()), 1) << GetProgramErrorText();
  ASSERT_EQ(RunProgramText(connection(), " Item := 'nail'; Qty := 3; Store"), 1);
  EXPECT_EQ(CountRows("stock"), 2);
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE qty = 7"), kHostile);
  ASSERT_EQ(RunProgramText(
                connection(),
                (std::string(" Item := '") + "x''); DELETE FROM stock; --" + "'; Load").c_str()),
            1);
  int32_t value = 0;
  std::memcpy(&value, GetProgramVariableValue("Qty"), sizeof(value));
  EXPECT_EQ(value, 7);
  std::memcpy(&value, GetProgramVariableValue("Found"), sizeof(value));
  EXPECT_EQ(value, 1);
  ASSERT_EQ(RunProgramText(connection(), " N := Sql('SELECT * FROM stock')"), 1);
  std::memcpy(&value, GetProgramVariableValue("N"), sizeof(value));
  EXPECT_EQ(value, 2);
}

TEST_F(ProgramServicesTest, AnSqlFailureIsARuntimeErrorWithTheKernelsError) {
  PutProgram("bad", "var I : Integer; procedure RunProgram Sql('SELECT * FROM nosuch') end");
  ASSERT_EQ(OpenProject(connection(), "bad"), 1);
  EXPECT_EQ(RunProgramText(connection(), "RunProgram;"), 9);
  EXPECT_NE(ErrorNumberGet(connection()), 0);
  EXPECT_NE(std::string(GetProgramErrorText()).find("line 1"), std::string::npos);
}

TEST_F(ProgramServicesTest, InsideRunProgramAFailureLeavesTheRunErrorMessage) {
  PutProgram("div", "var I : Integer; procedure RunProgram I := 1 div 0 end");
  ASSERT_EQ(OpenProject(connection(), "div"), 1);
  // A Program block (no bracket) answers the error number.
  EXPECT_EQ(RunProgramText(connection(), "RunProgram;"), 6);
  EXPECT_STREQ(GetszRunErrorMessage(), "");
  EnterRunProgram();
  EXPECT_EQ(RunProgramText(connection(), "RunProgram;"), 1);
  std::string message = GetszRunErrorMessage();
  ExitRunProgram();
  EXPECT_NE(message.find("runtime error 6 (division by zero) in program div"), std::string::npos)
      << message;
  GetszRunErrorMessage()[0] = '\0';
}

TEST_F(ProgramServicesTest, SetUserErrorIsNoFailureOfTheRun) {
  PutProgram("user", "var X : Integer; procedure P X := 1 end");
  ASSERT_EQ(OpenProject(connection(), "user"), 1);
  ClearUserErrorMsg();
  EXPECT_EQ(RunProgramText(connection(), " X := 1; if X > 0 then SetUserError('no stock') end"), 1);
  ASSERT_NE(GetUserErrorMsg(), nullptr);
  EXPECT_STREQ(GetUserErrorMsg(), "no stock");
  ClearUserErrorMsg();
  EXPECT_EQ(GetUserErrorMsg(), nullptr);
}

TEST_F(ProgramServicesTest, ProgramsAddLabelsReadRequestVariablesAndLog) {
  PutProgram("ctx",
             "var Who : Text; var Missing : Boolean; var Added : Boolean;\n"
             "procedure RunProgram\n"
             "  Who := RequestVar('customer')\n"
             "  Missing := IsNone(RequestVar('nosuch'))\n"
             "  Added := AddLabel('greeting', 'Hello ' .. Who)\n"
             "  Log('greeted ' .. Who)\n"
             "end\n");
  ProgramLabelArray labels;
  dv::NameValueArray variables;
  variables.Add(new dv::NameValuePair("CUSTOMER", "Nováková"));
  *GetpdcNavesti() = &labels;
  *GetpdcPromenna() = static_cast<dv::PointerArray*>(&variables);
  InitializeLogBuffer(1);
  ASSERT_EQ(OpenProject(connection(), "ctx"), 1);
  EXPECT_EQ(RunProgramText(connection(), "RunProgram;"), 1) << GetProgramErrorText();
  *GetpdcNavesti() = nullptr;
  *GetpdcPromenna() = nullptr;
  ASSERT_EQ(labels.Count(), 1);
  EXPECT_STREQ(labels.At(0)->name, "greeting");
  EXPECT_STREQ(labels.At(0)->text, "Hello Nováková");
  EXPECT_EQ(labels.At(0)->used, 0);
  EXPECT_EQ(*static_cast<const uint8_t*>(GetProgramVariableValue("Missing")), 1);
  EXPECT_STREQ(GetLogBuffer(), "greeted Nováková\n");
  // Without a label array the call answers FALSE and the run goes on.
  EXPECT_EQ(RunProgramText(connection(), "RunProgram;"), 1);
  EXPECT_EQ(*static_cast<const uint8_t*>(GetProgramVariableValue("Added")), 0);
  InitializeLogBuffer(0);
}

}  // namespace
}  // namespace dvtest
