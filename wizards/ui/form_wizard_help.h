// Help topics of the form wizard's pages and dialogs.
#pragma once

namespace dv::ui {

inline constexpr int kHelpWizardIntro = 3201;
inline constexpr int kHelpWizardCatalog = 3203;
inline constexpr int kHelpWebUserPassword = 3016;
inline constexpr int kHelpWebserverParams = 3301;
inline constexpr int kHelpConnectivityTest = 3303;
inline constexpr int kHelpClientInstall = 3009;

}  // namespace dv::ui
