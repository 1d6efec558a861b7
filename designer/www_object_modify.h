// Creating and editing a WWW object as the environment's New and Modify buttons ask: the
// choice of the new object's kind, the form wizard's version gate, the text editor with a
// sample, and the dispatch of an existing object by kind to the connector designer, the
// template's editing choice or the selector editor, with the object's write lock held from
// the start until the text is stored.
#pragma once

#include <cstdint>
#include <string>

#include "dv_api.h"

namespace dv {

// Flags of the environment's text editor: with the kind bits set when saved, or without.
inline constexpr unsigned kTextEditorFlagsKind = 0x815;
inline constexpr unsigned kTextEditorFlagsPlain = 0x15;

// Messages of the operation.
inline constexpr const char kObjectLockedForEdit[] =
    "S objektem někdo pracuje, nelze jej editovat.";
inline constexpr const char kDefinitionReadFailed[] =
    "Chyba při čtení definice WWW objektu z databáze.";
inline constexpr const char kDefinitionNotUtf8[] =
    "Text WWW objektu není v kódování UTF-8, nelze jej editovat.";
inline constexpr const char kTemplateLoadFailed[] = "Chyba při manipulaci se šablonou.";
inline constexpr const char kConnectorLoadFailed[] = "Chyba při manipulaci s konektorem.";
inline constexpr const char kUnknownObjectKind[] = "Neznámý druh WWW objektu.";
inline constexpr const char kFormWizardVersionText[] =
    "Form Wizard lze spustit pouze ve Dorvane verze aspoň 6.1.\r\n"
    "Obstarejte si prosím novější verzi Dorvane.";

// The virtual-key code of Ctrl, which brings the template's editing choice back.
inline constexpr int kControlKey = 17;

// Whether a kernel of `version` (major in the high word, minor in the low) runs the form
// wizard: 6.1 or later.
bool FormWizardAllowed(uint32_t version);
// The caption of the refusal: "Toto je Dorvane verze major.minor!".
std::string FormWizardVersionCaption(uint32_t version);

// The sample text a new object of `kind` (0 template, 1 connector, 2 selector) starts with
// in the text editor; null for another kind.
const char* NewObjectSample(int kind);

// Opens the environment's text editor on object `number` of `category` (-1: a new object);
// `flag` asks the editor to set the kind bits when it saves. The editor's window, or null.
void* OpenObjectTextEditor(int category, DvNumber number, int flag);
// Opens the text editor on a new object and types `sample` (when given) into it.
void* OpenTextEditorWithSample(int category, int flag, const char* sample);

// modify_www_object: creates (number -1) or edits object `number`, `kind` being the
// object's flags (the low three bits its kind). 1 when done or cancelled, 0 on failure
// (each failure reported to the user). The environment hears of a change only after the
// text was stored; the lock is released on every path.
int ModifyWwwObject(void* connection, DvNumber number, void* parent, int kind);

}  // namespace dv
