// Help topics of the form wizard's pages and dialogs.
#pragma once

namespace dv::ui {

inline constexpr int kHelpWizardIntro = 3201;
inline constexpr int kHelpWizardCatalog = 3203;
inline constexpr int kHelpWebUserPassword = 3016;
inline constexpr int kHelpWebserverParams = 3301;
inline constexpr int kHelpConnectivityTest = 3303;
inline constexpr int kHelpClientInstall = 3009;
// The final sheet: the objects to generate, the HTML code, keeping the answers.
inline constexpr int kHelpGeneratedObjects = 3205;
inline constexpr int kHelpHtmlOutput = 3207;
inline constexpr int kHelpSaveParameters = 3209;
// The e-mail registration wizard's pages: the table, the success URL.
inline constexpr int kHelpEmailTable = 3232;
inline constexpr int kHelpEmailSuccessUrl = 3233;
// The web survey wizard's pages: the operation, the question, the question to delete.
inline constexpr int kHelpSurveyOperation = 3237;
inline constexpr int kHelpSurveyQuestion = 3238;
inline constexpr int kHelpSurveyDelete = 3239;

}  // namespace dv::ui
