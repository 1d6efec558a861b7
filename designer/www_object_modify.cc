// modify_www_object and the text editor openers.
#include "designer/www_object_modify.h"

#include <cstdio>
#include <memory>
#include <new>

#include "common/letters.h"
#include "designer/connector.h"
#include "designer/connector_windows.h"
#include "designer/designer_limits.h"
#include "designer/dvcedit_settings.h"
#include "designer/presentation.h"
#include "designer/process_heap.h"
#include "designer/template_splice.h"
#include "designer/www_object_store.h"
#include "dvkernel.h"
#include "platform/utf8_scan.h"

namespace dv {

namespace {

constexpr DvNumber kObjectTable = 1;
constexpr int kDefinitionColumn = 6;
constexpr int kCategoryWww = 18;
// The kind a connector embedded in a template is loaded with.
constexpr int kLoadTemplateConnector = 2;
// Default choices of the template's editing dialog.
constexpr uint32_t kChoiceTextEditor = 1;
// The form wizard runs on kernels above this version (6.0).
constexpr uint32_t kLastVersionWithoutWizard = (6u << 16) | 0u;

const char kTemplateSample[] =
    "<html>\r\n<head>\r\n  <title>titulek stránky</title>\r\n</head>\r\n\r\n<%dvc%>\r\n"
    "<%/dvc%>\r\n\r\n<body>\r\n\r\n</body>\r\n</html>\r\n";
const char kConnectorSample[] = "Template: název-WWW-objektu\r\n";
const char kSelectorSample[] =
    "[Submit]\r\nSubmitName=jméno-tlačítek-typu-submit\r\n[DVClist]\r\n"
    "hodnota-tlačítka-číslo-1=WWW_objekt-číslo-1\r\n"
    "hodnota-tlačítka-číslo-2= WWW_objekt-číslo-2\r\n";

// The object's write lock, released when the edit ends, whichever way it ends.
class WriteLock {
 public:
  WriteLock(void* connection, DvNumber number) : connection_(connection), number_(number) {}
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock() { Release(); }
  bool Take() {
    held_ = RecordWriteLock(connection_, kObjectTable, number_) == 0;
    return held_;
  }
  void Release() {
    // A lock that is not released ends with the connection.
    if (held_) (void)RecordWriteUnlock(connection_, kObjectTable, number_);
    held_ = false;
  }

 private:
  void* connection_;
  DvNumber number_;
  bool held_ = false;
};

// One edit: the object, its text and the flag that the text must be stored.
struct Edit {
  void* connection = nullptr;
  void* parent = nullptr;
  DvNumber number = DV_NO_NUMBER;
  bool has_text = false;  // an existing object's definition was read
  std::string text;
  std::string name;
  char header[kDefinitionHeaderLength + 1] = {};
  int write = 0;
};

// Takes the connector's text into the edit when the designer changed it. A template gets
// its connector block spliced back; a new template is the block alone.
bool TakeConnectorText(Connector& connector, Edit& edit, bool into_template) {
  if (connector.IsModified() == 0) return true;
  std::unique_ptr<char, decltype(&ProcessHeapFree)> written(connector.WriteText(),
                                                            &ProcessHeapFree);
  if (!into_template) {
    edit.text = written != nullptr ? written.get() : "";
  } else {
    OptionalText spliced = SpliceConnectorIntoTemplate(
        edit.has_text ? edit.text.c_str() : nullptr, written.get());
    if (!spliced.has_value()) return true;
    edit.text = std::move(*spliced);
  }
  edit.write = 1;
  return true;
}

// Loads the definition (or nothing, for a new object) into a hosted connector; null after
// reporting `failure` when the connector can be neither designed nor edited as text.
std::unique_ptr<Connector> LoadConnector(Edit& edit, int load_kind, const char* failure) {
  auto connector = std::make_unique<Connector>();
  connector->set_hosted(1);
  static const char kNoFormVariables[2] = {'\0', '\0'};
  connector->Load(edit.connection, edit.parent, kNoFormVariables,
                  edit.name.empty() ? nullptr : edit.name.c_str(),
                  edit.has_text ? edit.text.c_str() : nullptr, load_kind);
  int state = connector->GetState();
  if (state != kConnectorParsed && state != kConnectorTextOnly) {
    ShowErrorMessage(edit.parent, failure);
    return nullptr;
  }
  return connector;
}

// Stores the edit when it must be and tells the environment; the lock goes afterwards.
int Store(Edit& edit, WriteLock& lock) {
  int had_write = edit.write;
  int stored = SaveWwwObjectDefinition(edit.connection, edit.parent, &edit.number, &edit.write,
                                       &edit.text, &edit.name, edit.header, 1);
  lock.Release();
  if (stored != 0 && had_write != 0) {
    Presentation().NotifyObjectChanged(edit.connection, edit.number, kCategoryWww);
  }
  return stored;
}

// The template's editing choice: the designer (2) or the text editor (1); 0 when the user
// cancelled the question.
uint32_t TemplateChoice(void* parent) {
  DvceditSettings& settings = LibrarySettings();
  if (settings.modify_template_save_choice != 0 && Presentation().IsKeyDown(kControlKey) == 0) {
    return settings.modify_template_default_choice;
  }
  int save = static_cast<int>(settings.modify_template_save_choice);
  int choice = static_cast<int>(settings.modify_template_default_choice);
  if (Windows().AskTemplateEditMode(parent, &save, &choice) == 0) return 0;
  if (save == 0 || save == 1) {
    settings.modify_template_save_choice = static_cast<uint32_t>(save);
    settings.modify_template_default_choice = static_cast<uint32_t>(choice);
  }
  return static_cast<uint32_t>(choice);
}

int EditTemplate(Edit& edit, WriteLock& lock) {
  uint32_t choice = TemplateChoice(edit.parent);
  if (choice == 0) return 1;
  if (choice == kChoiceTextEditor) {
    lock.Release();
    OpenObjectTextEditor(kCategoryWww, edit.number, 1);
    return 1;
  }
  std::unique_ptr<Connector> connector =
      LoadConnector(edit, kLoadTemplateConnector, kTemplateLoadFailed);
  if (connector == nullptr) return 0;
  int code = connector->EditInDesigner(edit.parent, 1, 1);
  TakeConnectorText(*connector, edit, true);
  if (code != kDesignerTemplateCommand) return Store(edit, lock);
  if (edit.write != 0 && Store(edit, lock) == 0) return 0;
  lock.Release();
  OpenObjectTextEditor(kCategoryWww, edit.number, 1);
  return 1;
}

int EditConnector(Edit& edit, WriteLock& lock) {
  std::unique_ptr<Connector> connector =
      LoadConnector(edit, kLoadConnectorObject, kConnectorLoadFailed);
  if (connector == nullptr) return 0;
  connector->EditInDesigner(edit.parent, 1, 0);
  TakeConnectorText(*connector, edit, false);
  return Store(edit, lock);
}

}  // namespace

bool FormWizardAllowed(uint32_t version) { return version > kLastVersionWithoutWizard; }

std::string FormWizardVersionCaption(uint32_t version) {
  char caption[64];
  std::snprintf(caption, sizeof(caption), "Toto je Dorvane verze %u.%u!", version >> 16,
                version & 0xFFFFu);
  return caption;
}

const char* NewObjectSample(int kind) {
  switch (kind) {
    case 0: return kTemplateSample;
    case 1: return kConnectorSample;
    case 2: return kSelectorSample;
    default: return nullptr;
  }
}

void* OpenObjectTextEditor(int category, DvNumber number, int flag) {
  int column = number == DV_NO_NUMBER ? category : kDefinitionColumn;
  return Presentation().OpenTextEditor(number, column,
                                       flag != 0 ? kTextEditorFlagsKind : kTextEditorFlagsPlain);
}

void* OpenTextEditorWithSample(int category, int flag, const char* sample) {
  void* window = OpenObjectTextEditor(category, DV_NO_NUMBER, flag);
  if (window != nullptr && sample != nullptr) {
    Presentation().ReplaceEditorSelection(window, sample);
  }
  return window;
}

int ModifyWwwObject(void* connection, DvNumber number, void* parent, int kind) {
  PresentationLibrary& presentation = Presentation();
  Edit edit;
  edit.connection = connection;
  edit.parent = parent;
  edit.number = number;
  WriteLock lock(connection, number);
  if (number == DV_NO_NUMBER) {
    DvceditSettings& settings = LibrarySettings();
    NewObjectChoice choice;
    choice.text_editor = settings.use_text_editor_for_new_object != 0;
    if (Windows().AskNewObjectKind(parent, &choice) == 0) return 1;
    settings.use_text_editor_for_new_object = choice.text_editor ? 1 : 0;
    if (choice.form_wizard) {
      uint32_t version = ServerVersionGet(connection);
      if (!FormWizardAllowed(version)) {
        presentation.ShowMessage(parent, kFormWizardVersionText,
                                 FormWizardVersionCaption(version).c_str(), MessageIcon::kError);
        return 0;
      }
      return Windows().RunFormWizard(parent, connection);
    }
    NewObjectHeaderText(edit.header);
    if (choice.text_editor) {
      OpenTextEditorWithSample(kCategoryWww, 1, NewObjectSample(choice.kind));
      return 1;
    }
    kind = choice.kind;
  } else {
    void* window = presentation.FindOpenObjectWindow(connection, kCategoryWww, number);
    if (window != nullptr) {
      presentation.ActivateObjectWindow(window);
      return 1;
    }
    if (!lock.Take()) {
      ShowErrorMessage(parent, kObjectLockedForEdit);
      return 0;
    }
    if (ReadWwwObjectDefinition(connection, number, &edit.text, &edit.name) == 0) {
      ShowErrorMessage(parent, kDefinitionReadFailed);
      return 0;
    }
    if (DefinitionHeaderTest(edit.text.c_str(), edit.header, 0) != 0) {
      edit.text.erase(0, kDefinitionHeaderLength);
    }
    // The windows edit text; bytes that are no UTF-8 would not come back as they were.
    if (!platform::IsValidUtf8(edit.text)) {
      ShowErrorMessage(parent, kDefinitionNotUtf8);
      return 0;
    }
    edit.has_text = true;
    kind &= 7;
  }
  switch (kind) {
    case 0: return EditTemplate(edit, lock);
    case 1: return EditConnector(edit, lock);
    case 2:
      edit.write = Windows().EditSelector(parent, connection, &edit.text, edit.name);
      return Store(edit, lock);
    default: ShowErrorMessage(parent, kUnknownObjectKind); return 0;
  }
}

}  // namespace dv
