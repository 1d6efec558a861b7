// SurveyObjectState: the lookup and the clean-up of the survey's objects.
#include "wizards/survey/survey_object_state.h"

#include "dvkernel.h"
#include "wizards/survey/survey_answers.h"

namespace dv {

// Finds out which survey objects exist and clears away an incomplete set. Check fills two arrays
// that share their index with this table, and the counting, listing and deleting methods rely on
// them, so Check has to run first. CheckExistingObjects ties the steps together and asks the user
// before anything is deleted.
const std::array<SurveyObject, kSurveyObjectCount> kSurveyObjects = {{
    {kFwAlternatives, kDvCategoryTable},
    {kFwAnswers, kDvCategoryTable},
    {kFwQuestions, kDvCategoryTable},
    {kFwAnswerId, kDvCategorySequence},
    {kFwQuestionId, kDvCategorySequence},
    {kFwQuestionList, kDvCategoryWww},
    {kFwQuestion, kDvCategoryWww},
}};

namespace {

const char* KindWord(int category) {
  switch (category) {
    case kDvCategoryTable:
      return "tabulka";
    case kDvCategorySequence:
      return "sekvence";
    default:
      return "WWW objekt";
  }
}

}  // namespace

// The name is copied into a std::string because the lookup takes a C string, which a string_view
// does not promise to be.
void SurveyObjectState::Check(void* connection) {
  for (int i = 0; i < kSurveyObjectCount; ++i) {
    std::string name(kSurveyObjects[i].name);
    DvNumber number = DV_NO_NUMBER;
    present_[i] = ObjectFind(connection, name.c_str(), kSurveyObjects[i].category, &number) == 0;
    // An absent object gets DV_NO_NUMBER, so no number from an earlier check survives.
    numbers_[i] = present_[i] ? number : DV_NO_NUMBER;
  }
}

int SurveyObjectState::PresentCount() const {
  int count = 0;
  for (bool p : present_) count += p ? 1 : 0;
  return count;
}

std::string SurveyObjectState::AddListLine(const SurveyObject& object) {
  return std::string(object.name) + " (" + KindWord(object.category) + ")";
}

std::vector<std::string> SurveyObjectState::ListPresent() const {
  std::vector<std::string> lines;
  for (int i = 0; i < kSurveyObjectCount; ++i)
    if (present_[i]) lines.push_back(AddListLine(kSurveyObjects[i]));
  return lines;
}

bool SurveyObjectState::DeletePresent(void* connection, SurveyPrompts* prompts) {
  bool all = true;
  for (int i = 0; i < kSurveyObjectCount; ++i) {
    if (!present_[i]) continue;
    // Tables are records of system table 0, every other object of table 1.
    DvNumber system_table = kSurveyObjects[i].category == kDvCategoryTable ? 0 : 1;
    if (RecordDelete(connection, system_table, numbers_[i]) != 0) {
      prompts->KernelError(connection);
      all = false;
      continue;
    }
    // Clearing the entry keeps the state true to the database: a second call would try only the
    // objects that failed.
    present_[i] = false;
    numbers_[i] = DV_NO_NUMBER;
    prompts->ObjectDeleted(std::string(kSurveyObjects[i].name), kSurveyObjects[i].category);
  }
  return all;
}

// With three of seven present, consent and three successful deletions give 0; a refusal or one
// failed deletion gives -1. Deletions that succeeded before a failure are not undone here.
int CheckExistingObjects(void* connection, SurveyPrompts* prompts) {
  SurveyObjectState state;
  state.Check(connection);
  int present = state.PresentCount();
  if (present == kSurveyObjectCount) return 1;
  if (present == 0) return 0;
  if (!prompts->AskDeletePresent(state.ListPresent())) return -1;
  if (state.DeletePresent(connection, prompts)) return 0;
  prompts->Error("Nedaří se smazat existující objekty internetové ankety.");
  return -1;
}

}  // namespace dv
