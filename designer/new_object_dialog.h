// The rules of dialog "Vyberte druh nového objektu": which kind button is set, whether the
// kind buttons are enabled (not while the form wizard is ticked), and the choice on OK.
#pragma once

#include "designer/connector_windows.h"

namespace dv {

// The kind buttons of the dialog, in the order the kinds are offered.
enum class NewObjectButton { kConnector, kTemplate, kSelector, kNone };

class NewObjectDialog {
 public:
  // Starts from `choice` (the kind and the text-editor flag the library remembers).
  explicit NewObjectDialog(const NewObjectChoice& choice);

  NewObjectButton kind_button() const { return button_; }
  bool text_editor() const { return text_editor_; }
  bool form_wizard() const { return form_wizard_; }
  // The kind buttons, their group and the text-editor box are enabled without the wizard.
  bool KindControlsEnabled() const { return !form_wizard_; }

  void SelectKind(NewObjectButton button) { button_ = button; }
  void SetTextEditor(bool on) { text_editor_ = on; }
  void SetFormWizard(bool on) { form_wizard_ = on; }

  // The choice on OK: with the wizard a template made by it, else the selected kind (-1
  // when no kind button is set), with the text-editor flag either way.
  NewObjectChoice Result() const;

 private:
  NewObjectButton button_ = NewObjectButton::kConnector;
  bool text_editor_ = false;
  bool form_wizard_ = false;
};

}  // namespace dv
