// DialogAnswer: what a rule of a wizard dialog answers: ok, or the message the dialog shows
// (caption "Průvodce - chyba"), its icon and the control that takes the focus.
#pragma once

#include <string>

namespace dv {

enum class MessageIcon : int { kNone = 0, kWarning = 1, kError = 2 };

inline constexpr const char kWizardErrorCaption[] = "Průvodce - chyba";

struct DialogAnswer {
  bool ok = true;
  std::string message;
  MessageIcon icon = MessageIcon::kNone;
  int focus = 0;  // control id; 0: the focus stays

  static DialogAnswer Ok() { return {}; }
  static DialogAnswer Warning(std::string message, int focus) {
    return {false, std::move(message), MessageIcon::kWarning, focus};
  }
  static DialogAnswer Error(std::string message, int focus) {
    return {false, std::move(message), MessageIcon::kError, focus};
  }
};

}  // namespace dv
