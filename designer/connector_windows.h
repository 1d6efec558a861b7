// The window seam of the connector document: the designer window, the text window and the
// sample values dialog that the connector's editing rules open. The windows come with the
// Windows user interface; until they are installed the stand-in cancels every window, and
// tests install a fake that answers with end codes of their choosing.
#pragma once

#include <string>

#include "designer/connector_parameters.h"

namespace dv {

class Connector;

// End codes of the windows.
inline constexpr int kWindowOk = 1;
inline constexpr int kWindowCancel = 2;
inline constexpr int kDesignerTextButton = 1068;        // the designer's text editor button
inline constexpr int kDesignerTextCommand = 40007;      // the designer's text editor command
inline constexpr int kDesignerTemplateCommand = 40016;  // edit the template in the text editor
inline constexpr int kTextWindowDesignerButton = 1069;  // the text window's designer button

// The choice of dialog "Vyberte druh nového objektu": the kind (1 connector, 0 template, 2
// selector, -1 none), whether to create it in the text editor, whether to run the form
// wizard (which makes a template).
struct NewObjectChoice {
  int kind = 1;
  bool text_editor = false;
  bool form_wizard = false;
  // The kind that get_new_www_object_type answers: 0 with the form wizard.
  int ResultKind() const { return form_wizard ? 0 : kind; }
};

class ConnectorWindows {
 public:
  virtual ~ConnectorWindows() = default;
  // Runs the designer on `connector`; the end code.
  virtual int ShowDesigner(Connector& connector, void* owner, int text_button,
                           int template_editable) = 0;
  // Runs the text window on the connector's text (which it may change); the end code.
  virtual int ShowConnectorTextDialog(Connector& connector, void* owner, int designer_button,
                                      int extra) = 0;
  // Lets the user type the missing sample values of `values`; kWindowOk when confirmed.
  virtual int ShowSampleValuesDialog(void* owner, Connector& connector,
                                     SampleValueArray& values) = 0;
  // Runs the new object dialog starting from *choice; 1 with the user's choice, 0 when
  // cancelled.
  [[nodiscard]] virtual int AskNewObjectKind(void* owner, NewObjectChoice* choice) = 0;

  // The windows below have defaults that cancel, for a library without them.
  // Runs dialog "Editace šablony" from *save_choice and *default_choice, which receive the
  // answer (save choice 1 ticked, 0 clear, -1 undecided; default choice 1 the text editor,
  // 2 the designer); 0 when cancelled.
  virtual int AskTemplateEditMode(void* owner, int* save_choice, int* default_choice) {
    return 0;
  }
  // Runs the form wizard on `connection` through the installed runner; its result (0 when
  // it made nothing, or without a runner).
  virtual int RunFormWizard(void* parent, void* connection);
  // Edits the selector text *text of object `name` (empty for a new one); 1 when the text
  // changed and must be stored.
  virtual int EditSelector(void* owner, void* connection, std::string* text,
                           const std::string& name) {
    return 0;
  }
};

ConnectorWindows& Windows();
void SetWindows(ConnectorWindows* windows);

// The form wizard, which lives above the designer, installs its entry here.
using FormWizardRunner = int (*)(void* parent, void* connection);
void SetFormWizardRunner(FormWizardRunner runner);

}  // namespace dv
