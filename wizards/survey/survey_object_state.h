// SurveyObjectState: which of the survey's seven objects exist, and their removal when only
// some of them do (the survey can then not be used until it is made again).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dv_api.h"
#include "wizards/survey/survey_prompts.h"

namespace dv {

struct SurveyObject {
  std::string_view name;
  int category;
};

// The objects in the order in which they are looked up and deleted: the tables that refer
// to Fw_questions first, then the sequences, then the WWW objects.
inline constexpr int kSurveyObjectCount = 7;
extern const std::array<SurveyObject, kSurveyObjectCount> kSurveyObjects;

class SurveyObjectState {
 public:
  // Looks up the seven objects and keeps each one's number and presence (an object that
  // cannot be found counts as absent).
  void Check(void* connection);
  int PresentCount() const;
  bool present(int i) const { return present_[i]; }

  // The dialog's lines: "name (kind)" for each present object, in lookup order.
  std::vector<std::string> ListPresent() const;
  // One line: "%s (%s)" with "tabulka", "sekvence" or "WWW objekt".
  static std::string AddListLine(const SurveyObject& object);

  // Deletes every present object in lookup order, announcing each deletion; a failure shows
  // the kernel's error and the next object is still tried. True when all went.
  bool DeletePresent(void* connection, SurveyPrompts* prompts);

 private:
  std::array<DvNumber, kSurveyObjectCount> numbers_{};
  std::array<bool, kSurveyObjectCount> present_{};
};

// The state of the survey: 1 when all seven objects exist, 0 when none does (also after
// the user had the present ones deleted), -1 otherwise.
int CheckExistingObjects(void* connection, SurveyPrompts* prompts);

}  // namespace dv
