// The data wizards' message boxes.
#include "wizards/data_entry/answer_message.h"

#include "designer/presentation.h"

namespace dv {

// Passes the text on to the presentation library's message box, replacing only a null caption; an
// empty one stays empty.
void ShowWizardMessage(void* owner, const char* text, bool error, const char* caption) {
  Presentation().ShowMessage(owner, text, caption != nullptr ? caption : "Průvodce - chyba",
                             error ? MessageIcon::kError : MessageIcon::kWarning);
}

}  // namespace dv
