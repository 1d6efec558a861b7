// What the survey wizard's tests share: prompts that record what the user would see, and a
// fixture on a real server with the survey's objects made the way the wizard makes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/survey/survey_generation.h"
#include "wizards/survey/survey_prompts.h"

namespace dvtest {

class RecordingSurveyPrompts : public dv::SurveyPrompts {
 public:
  void Error(const std::string& text) override { errors.push_back(text); }
  void KernelError(void* connection) override {
    kernel_errors.push_back(ErrorNumberGet(connection));
  }
  bool AskDeletePresent(const std::vector<std::string>& lines) override {
    asked.push_back(lines);
    return delete_answer;
  }
  void ObjectDeleted(const std::string& name, int category) override { deleted.push_back(name); }

  std::vector<std::string> errors;
  std::vector<int> kernel_errors;
  std::vector<std::vector<std::string>> asked;
  std::vector<std::string> deleted;
  bool delete_answer = true;
};

class SurveyServerTest : public dv::scratch::ConnectedServerTest {
 protected:
  SurveyServerTest() : ConnectedServerTest("sv", "App", "wizards.") {}
  void SetUp() override;

  // Makes every object of `records` the way the record execution does: statements run in
  // record order, WWW objects stored behind a header.
  void MakeObjects(const std::vector<dv::SurveyRecord>& records);
  // Runs operation 1 to its end: the seven objects, the rights, the first question.
  void CreateSurvey(const dv::SurveyAnswers& first);
  void Sql(const std::string& text);
  // The first column of each record of a SELECT, as text.
  std::vector<std::string> Column(const std::string& select);

  DvNumber role_ = DV_NO_NUMBER;
  RecordingSurveyPrompts prompts_;
};

}  // namespace dvtest
