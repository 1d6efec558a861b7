// What the data wizards share on the form wizard's base: their answers (a settings record
// with Save and Load over ConfigWriter and ConfigReader) written into and read from a kept
// configuration, and the generated texts taken into the wizard's HTML code and record.
#pragma once

#include <string>

#include "wizards/data_entry/config_stream.h"
#include "wizards/framework/form_wizard.h"

namespace dv {

// The Save of a wizard: false at once on the entry's error flag; the wizard's type and
// version, then the answers; true while the flag stays clear.
template <typename Settings>
bool SaveWizardAnswers(FormWizard& wizard, const Settings& settings, SavedConfiguration& entry) {
  if (entry.error()) return false;
  entry.TakeTypeFrom(wizard);
  entry.TakeVersionFrom(wizard);
  ConfigWriter out(entry);
  settings.Save(out);
  return !entry.error();
}

// The Load of a wizard: false at once on the error flag; the wizard is reset, a newer
// stored version is refused with its message, and answers that do not load whole leave
// the wizard as reset.
template <typename Settings>
bool LoadWizardAnswers(FormWizard& wizard, Settings& settings, SavedConfiguration& entry) {
  if (entry.error()) return false;
  wizard.Reset();
  if (!wizard.AcceptsVersion(entry.stream_version())) return false;
  ConfigReader in(entry);
  if (!settings.Load(in)) {
    settings = Settings();
    return false;
  }
  return !entry.error();
}

// Replaces the wizard's HTML code by `html` and the record's text by `text`; false when a
// builder could not hold them.
bool TakeGeneratedTexts(FormWizard& wizard, GeneratedObject& record, const std::string& html,
                        const std::string& text);

}  // namespace dv
