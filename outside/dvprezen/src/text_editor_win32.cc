// The text editor: an MDI child of the environment's client around a multi-line edit
// control, on the text of an object's record, kept in a list from which
// FindOpenObjectWindow answers.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dvprezen_services.h"
#include "dvprezen_windows.h"
#include "name_prompt_win32.h"
#include "platform/wide_text.h"
#include "text_editor_store.h"
#include "window_text_win32.h"

namespace {

using dv::prezen::EditorRead;

// Opens an object's text in an edit control inside an MDI child window and stores it back on a
// save or a confirmed close. OpenTextEditor builds a TextEditorWindow, whose Open reads the text
// first and then makes the window; OnCreate adds the edit control before Open fills it.
// SetEditorClient has to name the client before anything can open. Editors() owns the window
// objects, and a closed one stays there until the next ForgetClosed.
constexpr char kEditorClass[] = "DvprezenTextEditor";
constexpr int kEditId = 1;
constexpr DvNumber kObjectTable = 1;
constexpr char kNewObjectTitle[] = "Nový objekt";
constexpr char kNewObjectPrompt[] = "Zadejte jméno nového objektu:";
constexpr char kSaveQuestion[] = "Text objektu byl změněn. Uložit změny?";

// Stands in when OpenTextEditor is called with a null connection; a connection passed by the
// caller wins.
void* g_connection = nullptr;
HWND g_client = nullptr;

// The messages a caller means for the edit control, which the editor passes on.
bool IsEditMessage(uint32_t message) {
  // The standard edit control's messages form one range, but the clipboard and undo messages lie
  // outside it and are named singly: EM_REPLACESEL (0xC2) passes by the range, WM_COPY (0x301) by
  // its name.
  return (message >= EM_GETSEL && message <= EM_GETIMESTATUS) || message == WM_PASTE ||
         message == WM_CUT || message == WM_COPY || message == WM_CLEAR || message == WM_UNDO;
}

// One editor and its object. The C++ object outlives its window, and number_ stays DV_NO_NUMBER
// until a new object's first successful save.
class TextEditorWindow : public DvWindowObject {
 public:
  TextEditorWindow(void* connection, int category, DvNumber number, int column, bool set_kind)
      : connection_(connection), category_(category), number_(number), column_(column),
        set_kind_(set_kind) {}

  // Made and then closed: the list may let it go.
  bool Closed() const { return made_ && window == nullptr; }
  // A new object not yet saved has no number and so matches no search; several such editors can be
  // open side by side.
  bool Shows(void* connection, int category, DvNumber number) const {
    return !Closed() && number_ != DV_NO_NUMBER && connection_ == connection &&
           category_ == category && number_ == number;
  }

  // Reads the text (existing objects) and makes the window; null after a report.
  HWND Open(HWND client, int x, int y, int width, int height) {
    std::string text;
    // Reading comes before the window is made, so a busy or unreadable record leaves no empty
    // editor behind.
    if (number_ != DV_NO_NUMBER && !Read(client, &text)) return nullptr;
    std::string title = number_ == DV_NO_NUMBER ? kNewObjectTitle : name_;
    // From here on a null window means closed, not "still to be made"; Closed() depends on this
    // difference.
    made_ = true;
    auto made = static_cast<HWND>(CreateMdiChildWindow(this, kEditorClass, title.c_str(),
                                                       WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                                       x, y, width, height, client));
    // WM_CREATE runs inside the creation call, so edit_ is already set here if OnCreate succeeded.
    // A child without its edit control is taken down through the client, as MDI children must be.
    if (made == nullptr || edit_ == nullptr) {
      if (made != nullptr) SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(made), 0);
      return nullptr;
    }
    SetWindowTextW(edit_, platform::Utf8ToWide(text).c_str());
    // Filling in the stored text does not count as an edit: OnClose asks its question only when
    // this flag is set.
    SendMessageW(edit_, EM_SETMODIFY, FALSE, 0);
    SetFocus(edit_);
    return made;
  }

  intptr_t DispatchWindowMessage() override {
    // Lets a caller that holds just the editor's window handle use it like an edit control. Until
    // OnCreate has set edit_, these messages take the ordinary way through the message map.
    if (IsEditMessage(message) && edit_ != nullptr) {
      return SendMessageW(edit_, message, wparam, lparam);
    }
    return DvWindowObject::DispatchWindowMessage();
  }
  intptr_t DefaultProcessing() override { return DefMdiChildWindowProc(this); }
  const DvMessageMap* GetMessageMap() override;

 private:
  static intptr_t DV_STDCALL OnCreate(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSize(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSetFocus(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSave(DvWindowObject* self);
  static intptr_t DV_STDCALL OnClose(DvWindowObject* self);

  HWND Window() const { return static_cast<HWND>(window); }
  // The environment's frame, which owns the editor's boxes.
  HWND Owner() const { return GetAncestor(Window(), GA_ROOT); }

  // Fetches the name for the title, then the text, and puts the definition header in header_, out
  // of the user's sight. The boxes belong to the client's root window because the editor has no
  // window yet. Each failure shows one box and gives false.
  bool Read(HWND client, std::string* text) {
    HWND owner = GetAncestor(client, GA_ROOT);
    char name[DV_NAME_BUFFER] = {};
    if (AttributeRead(connection_, kObjectTable, number_, kDvObjColName, 0xFFFF, name) != 0) {
      dv::prezen::CreatePrompt report{connection_, owner, nullptr};
      dv::prezen::ReportInBox(&report, 0);
      return false;
    }
    // Bounds the name whatever the read left in the buffer.
    name[DV_NAME_MAX] = '\0';
    name_ = name;
    EditorRead read = dv::prezen::ReadEditorText(connection_, number_, column_, &header_, text);
    if (read == EditorRead::kRead) return true;
    if (read == EditorRead::kBusy) ShowErrorById(owner, DVPREZEN_MSG_OBJECT_BUSY);
    if (read == EditorRead::kNotUtf8) ShowErrorById(owner, DVPREZEN_MSG_NOT_UTF8);
    if (read == EditorRead::kFailed) {
      dv::prezen::CreatePrompt report{connection_, owner, nullptr};
      dv::prezen::ReportInBox(&report, 0);
    }
    return false;
  }

  // Stores the text; a new object is named and created first. True when stored.
  bool Save() {
    // One prompt serves both callbacks: AskInDialog for the new name and ReportInBox for errors.
    // It lives on the stack, which is enough because SaveEditorText uses it just during the call.
    dv::prezen::CreatePrompt prompt{connection_, Owner(), kNewObjectPrompt};
    dv::prezen::EditorSaveTarget target;
    target.connection = connection_;
    target.category = category_;
    target.number = number_;
    target.column = column_;
    target.set_kind = set_kind_;
    target.ask = dv::prezen::AskInDialog;
    target.report = dv::prezen::ReportInBox;
    target.context = &prompt;
    // Taken before the save, since number_ is overwritten below and would no longer tell a new
    // object from an old one.
    bool created = number_ == DV_NO_NUMBER;
    std::string text = dv::prezen::WindowTextUtf8(edit_);
    // On failure number_ and the modified flag stay as they were, so a new object is still new at
    // the next attempt. If its creation had succeeded and the write failed, name_ already holds
    // the name given and is proposed again.
    if (dv::prezen::SaveEditorText(&target, &header_, text, &name_) == 0) return false;
    number_ = target.number;
    SendMessageW(edit_, EM_SETMODIFY, FALSE, 0);
    if (created) {
      SetWindowTextW(Window(), platform::Utf8ToWide(name_).c_str());
      // A new object is announced twice, first as created and then, like every stored text, as
      // changed.
      NotifyObjectCreated(connection_, category_, name_.c_str(), number_);
    }
    NotifyObjectChanged(connection_, number_, category_);
    return true;
  }

  void* connection_;
  int category_;
  DvNumber number_;
  int column_;
  bool set_kind_;
  bool made_ = false;
  // The definition header cut off by the read; each save hands it back and receives the renewed
  // one.
  std::string header_;
  std::string name_;
  HWND edit_ = nullptr;
};

const DvMessageMap* TextEditorWindow::GetMessageMap() {
  // Static, because the returned map points into this table and must stay valid after the call.
  static const DvMessageMapEntry kEntries[] = {
      {WM_CREATE, 0, OnCreate},
      {WM_SIZE, 0, OnSize},
      {WM_SETFOCUS, 0, OnSetFocus},
      {WM_COMMAND, DVPREZEN_EDITOR_SAVE, OnSave},
      {WM_CLOSE, 0, OnClose},
  };
  static const DvMessageMap map = {nullptr, kEntries,
                                   static_cast<uint16_t>(sizeof(kEntries) / sizeof(kEntries[0]))};
  return &map;
}

intptr_t DV_STDCALL TextEditorWindow::OnCreate(DvWindowObject* self) {
  auto* editor = static_cast<TextEditorWindow*>(self);
  // ES_WANTRETURN makes Enter start a new line, ES_AUTOHSCROLL keeps long lines unwrapped, and
  // ES_NOHIDESEL leaves the selection visible while another window has the focus. The zero size
  // below lasts until OnSize.
  constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                           ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
  editor->edit_ = CreateWindowExW(0, L"EDIT", L"", kStyle, 0, 0, 0, 0, editor->Window(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                                  GetModuleHandleW(nullptr), nullptr);
  // Answering WM_CREATE with -1 makes Windows destroy the window, and Open then returns null.
  if (editor->edit_ == nullptr) return -1;
  // 0: the largest text the control can hold, not the 32767 characters of its default.
  SendMessageW(editor->edit_, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(editor->edit_, WM_SETFONT,
               reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return editor->DefaultProcessing();
}

intptr_t DV_STDCALL TextEditorWindow::OnSize(DvWindowObject* self) {
  auto* editor = static_cast<TextEditorWindow*>(self);
  if (editor->edit_ != nullptr) {
    // lparam packs the new client size: 0x01E00280 gives width 640 (low word) and height 480 (high
    // word).
    MoveWindow(editor->edit_, 0, 0, LOWORD(editor->lparam), HIWORD(editor->lparam), TRUE);
  }
  // The MDI child's own processing keeps its frame and the frame's menu right.
  return editor->DefaultProcessing();
}

intptr_t DV_STDCALL TextEditorWindow::OnSetFocus(DvWindowObject* self) {
  auto* editor = static_cast<TextEditorWindow*>(self);
  // The keyboard belongs to the edit control, so focus given to the child window is handed on.
  if (editor->edit_ != nullptr) SetFocus(editor->edit_);
  return 0;
}

intptr_t DV_STDCALL TextEditorWindow::OnSave(DvWindowObject* self) {
  return static_cast<TextEditorWindow*>(self)->Save() ? 1 : 0;
}

// An unchanged text closes without a question. Otherwise Yes closes after a successful save, No
// drops the changes, and Cancel keeps the window.
intptr_t DV_STDCALL TextEditorWindow::OnClose(DvWindowObject* self) {
  auto* editor = static_cast<TextEditorWindow*>(self);
  if (SendMessageW(editor->edit_, EM_GETMODIFY, 0, 0) != 0) {
    wchar_t title[DV_NAME_BUFFER * 2] = {};
    GetWindowTextW(editor->Window(), title, DV_NAME_BUFFER * 2);
    std::wstring question = platform::Utf8ToWide(kSaveQuestion);
    int answer = MessageBoxW(editor->Window(), question.c_str(), title,
                             MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return 0;
    // A text that could not be stored stays open, so that it is not lost.
    if (answer == IDYES && !editor->Save()) return 0;
  }
  // Its own client, whatever the environment names now.
  SendMessageW(GetParent(editor->Window()), WM_MDIDESTROY,
               reinterpret_cast<WPARAM>(editor->Window()), 0);
  return 0;
}

// The open editors; a closed one goes at the next look into the list (its window
// procedure may still be returning when it closes).
std::vector<std::unique_ptr<TextEditorWindow>>& Editors() {
  // Holding pointers keeps each window object at one address while the vector grows or shrinks.
  static std::vector<std::unique_ptr<TextEditorWindow>> editors;
  return editors;
}

void ForgetClosed() {
  auto& editors = Editors();
  // Goes backwards so that an erase moves just entries already looked at. With entries 1 and 2 of
  // three closed, 2 goes, then 1, and 0 stays.
  for (size_t i = editors.size(); i-- > 0;) {
    if (editors[i]->Closed()) editors.erase(editors.begin() + static_cast<ptrdiff_t>(i));
  }
}

// The category is stored in one byte, so -1 for a failed read cannot be mistaken for a stored
// value.
int CategoryOf(void* connection, DvNumber number) {
  uint8_t category = 0;
  if (AttributeRead(connection, kObjectTable, number, kDvObjColCategory, 0xFFFF, &category) != 0)
    return -1;
  return category;
}

// Negative means "let Windows choose"; zero is a real position or size and passes unchanged.
int Place(int value) { return value < 0 ? CW_USEDEFAULT : value; }

}  // namespace

// Affects later opens: an editor already open keeps its own connection and closes through its own
// parent.
DVPREZEN_API void DV_STDCALL SetEditorClient(void* connection, void* mdi_client) {
  g_connection = connection;
  g_client = static_cast<HWND>(mdi_client);
}

DVPREZEN_API int DV_STDCALL CloseAllTextEditors(void) {
  ForgetClosed();
  // The handles are copied first because a close may show a message box, and the list can change
  // while that box handles messages. IsWindow then skips a window that went in the meantime.
  std::vector<HWND> open;
  for (const auto& editor : Editors()) open.push_back(static_cast<HWND>(editor->window));
  for (HWND window : open) {
    if (!IsWindow(window)) continue;
    SendMessageW(window, WM_CLOSE, 0, 0);
    // Still there after WM_CLOSE: the user cancelled or the save failed. The rest are left open,
    // while those closed earlier stay closed.
    if (IsWindow(window)) return 0;
  }
  return 1;
}

DVPREZEN_API void* DV_STDCALL FindOpenObjectWindow(void* connection, int category,
                                                  DvNumber number) {
  ForgetClosed();
  for (const auto& editor : Editors()) {
    if (editor->Shows(connection, category, number)) return editor->window;
  }
  return nullptr;
}

DVPREZEN_API void* DV_STDCALL OpenTextEditor(void* connection, int, DvNumber number, int column,
                                            int, unsigned flags, int x, int y, int width,
                                            int height) {
  ForgetClosed();
  if (connection == nullptr) connection = g_connection;
  if (connection == nullptr || g_client == nullptr) return nullptr;
  // `column` has two meanings: for a new object it carries the category, for an existing one the
  // column to edit. A new object's text goes to the definition column.
  int category = column;
  if (number != DV_NO_NUMBER) {
    category = CategoryOf(connection, number);
    auto open = static_cast<HWND>(FindOpenObjectWindow(connection, category, number));
    if (open != nullptr) {
      // One object gets one editor: a second request brings the open one forward. Activation alone
      // would leave a minimised window as an icon, hence the restore.
      SendMessageW(GetParent(open), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(open), 0);
      if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
      return open;
    }
  }
  if (RegisterWindowObjectClass(kEditorClass, 1) == 0) return nullptr;
  int edited_column = number == DV_NO_NUMBER ? kDvObjColDefinition : column;
  auto editor = std::make_unique<TextEditorWindow>(connection, category, number, edited_column,
                                                   (flags & DVPREZEN_EDITOR_SET_KIND) != 0);
  HWND window = editor->Open(g_client, Place(x), Place(y), Place(width), Place(height));
  if (window == nullptr) return nullptr;
  // The list takes ownership only once the window stands; after a failed Open the object is freed
  // on return.
  Editors().push_back(std::move(editor));
  return window;
}
