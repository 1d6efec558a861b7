// dvinet's state as a host and a program see it: labels in the host's array (destroyed by
// the host), the request variables by name, the error texts, the run bracket and the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cgi/diag/request_log.h"
#include "dvinet.h"
#include "name_value_pair.h"
#include "program_label.h"

namespace {

TEST(RunStateTest, LabelsGoIntoTheHostsArrayAndTheHostDestroysThem) {
  EXPECT_EQ(AddProgramLabel("a", "b"), 0);  // no array stored
  {
    ProgramLabelArray labels;
    *GetpdcNavesti() = &labels;
    EXPECT_EQ(AddProgramLabel("total", "12 Kč"), 1);
    EXPECT_EQ(AddProgramLabel(nullptr, nullptr), 1);
    *GetpdcNavesti() = nullptr;
    ASSERT_EQ(labels.Count(), 2);
    EXPECT_STREQ(labels.At(0)->name, "total");
    EXPECT_STREQ(labels.At(0)->text, "12 Kč");
    EXPECT_STREQ(labels.At(1)->name, "");
    EXPECT_STREQ(labels.At(1)->text, "");
    // The host's array frees the labels through their destructor (the sanitizer checks
    // that nothing leaks and nothing is freed twice).
    labels.DeleteElement(labels.At(1));
    EXPECT_EQ(labels.Count(), 1);
  }
}

TEST(RunStateTest, RequestVariablesAreFoundWithoutRegardToCase) {
  EXPECT_EQ(GetRequestVariable("x"), nullptr);  // no array stored
  dv::NameValueArray variables;
  variables.Add(new dv::NameValuePair("Příjmení", "Černá"));
  variables.Add(new dv::NameValuePair("qty", "3"));
  variables.Add(new dv::NameValuePair("qty", "4"));  // the first of a name counts
  *GetpdcPromenna() = static_cast<dv::PointerArray*>(&variables);
  const struct {
    const char* name;
    const char* value;
  } kCases[] = {{"PŘÍJMENÍ", "Černá"}, {"QTY", "3"}, {"Qty", "3"}, {"missing", nullptr}};
  for (const auto& c : kCases) {
    const char* value = GetRequestVariable(c.name);
    if (c.value == nullptr) {
      EXPECT_EQ(value, nullptr) << c.name;
    } else {
      ASSERT_NE(value, nullptr) << c.name;
      EXPECT_STREQ(value, c.value) << c.name;
    }
  }
  *GetpdcPromenna() = nullptr;
}

TEST(RunStateTest, ErrorTextsAreKeptCutAndCleared) {
  EXPECT_EQ(GetUserErrorMsg(), nullptr);
  SetUserErrorMsg("no stock");
  EXPECT_STREQ(GetUserErrorMsg(), "no stock");
  SetUserErrorMsg("");
  EXPECT_EQ(GetUserErrorMsg(), nullptr);
  SetUserErrorMsg("again");
  ClearUserErrorMsg();
  EXPECT_EQ(GetUserErrorMsg(), nullptr);

  SetRunErrorMessage("runtime error 6");
  EXPECT_STREQ(GetszRunErrorMessage(), "runtime error 6");
  // A long text is cut to the buffer without splitting a character.
  std::string long_text;
  while (long_text.size() < DVINET_RUN_ERROR_MESSAGE_SIZE + 10) long_text += "č";
  SetRunErrorMessage(long_text.c_str());
  std::string kept = GetszRunErrorMessage();
  EXPECT_LT(kept.size(), static_cast<size_t>(DVINET_RUN_ERROR_MESSAGE_SIZE));
  EXPECT_EQ(kept.size() % 2, 0u);
  EXPECT_EQ(long_text.compare(0, kept.size(), kept), 0);
  GetszRunErrorMessage()[0] = '\0';  // the host empties it so
  EXPECT_STREQ(GetszRunErrorMessage(), "");
}

TEST(RunStateTest, LabelsAndErrorsReachTheHostsDebugHook) {
  // dvcgi's own hook (the test program exports it as dvcgi does) into a running program's log.
  const char* scratch = std::getenv("DV_TEST_TMPDIR");
  dv::RequestLog log(nullptr, scratch != nullptr ? scratch : ".", 0, dv::kLogNone);
  dv::RequestLog::SetCurrentProgramLog(&log);
  ProgramLabelArray labels;
  *GetpdcNavesti() = &labels;
  AddProgramLabel("card", "4111 1111 1111 1111");
  *GetpdcNavesti() = nullptr;
  SetUserErrorMsg("no stock");
  ClearUserErrorMsg();
  SetRunErrorMessage("runtime error 6");
  GetszRunErrorMessage()[0] = '\0';
  dv::RequestLog::SetCurrentProgramLog(nullptr);
  ASSERT_EQ(log.LineCount(), 3);
  EXPECT_STREQ(log.LineAt(0), "the program added the label card\n");  // never its text
  EXPECT_STREQ(log.LineAt(1), "the program set the user error message: no stock\n");
  EXPECT_STREQ(log.LineAt(2), "run error of the program: runtime error 6\n");
}

TEST(RunStateTest, TheRunBracketNests) {
  EXPECT_EQ(IsInRunProgram(), 0);
  EnterRunProgram();
  EnterRunProgram();
  ExitRunProgram();
  EXPECT_EQ(IsInRunProgram(), 1);
  ExitRunProgram();
  EXPECT_EQ(IsInRunProgram(), 0);
  ExitRunProgram();  // one exit too many changes nothing
  EXPECT_EQ(IsInRunProgram(), 0);
}

TEST(RunStateTest, TheLogBufferCollectsLinesWhileOn) {
  InitializeLogBuffer(0);
  EXPECT_EQ(AppendLogBuffer("lost"), 0);
  EXPECT_STREQ(GetLogBuffer(), "");
  InitializeLogBuffer(65536);
  EXPECT_EQ(AppendLogBuffer("one"), 1);
  EXPECT_EQ(AppendLogBuffer("two"), 1);
  EXPECT_STREQ(GetLogBuffer(), "one\ntwo\n");
  InitializeLogBuffer(1);
  EXPECT_STREQ(GetLogBuffer(), "");
  InitializeLogBuffer(0);
}

}  // namespace
