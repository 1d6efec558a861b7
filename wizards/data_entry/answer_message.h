// Shows a refusal of the data wizards in a message box of the presentation library, with
// the wizards' error caption. Kept apart from dialog_answer.h: the designer's seam names its
// icons with the same enumeration name.
#pragma once

namespace dv {

// `error`: the error icon, else the warning icon; null `caption`: "Průvodce - chyba".
void ShowWizardMessage(void* owner, const char* text, bool error, const char* caption = nullptr);

}  // namespace dv
