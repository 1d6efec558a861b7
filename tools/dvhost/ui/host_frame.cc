// The host's frame window, its object list and the calls into dvcedit.dll.
#include "ui/host_frame.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "designer/www_object_editor.h"
#include "referenced_objects.h"
#include "ui/application_properties.h"
#include "dvprezen_services.h"
#include "platform/wide_text.h"

namespace dvhost {

namespace {

// Binds dvcedit's exports and runs an MDI frame whose first child lists the application's WWW
// objects. Menu commands reach static handlers through the message map; those that edit an object
// take the selected row, call into dvcedit and then refill the list. Row i of the list stands for
// objects_[i], and Refresh rebuilds both together. Create makes the frame, the client, the child
// and the list in that order, since each is the parent of the next, and then installs the listener
// and the editor client that OnDestroy takes away again.
constexpr char kFrameClass[] = "DvhostFrame";
constexpr wchar_t kChildClass[] = L"DvhostObjects";
constexpr int kListId = 1;
constexpr int kMdiClientId = 2;
// The MDI client numbers its children upwards from here, clear of the menu commands 101 to 109,
// because both kinds of id arrive at the frame as WM_COMMAND.
constexpr int kFirstChildId = 1000;
// The header buffer of LoadWWWObject and SaveWWWObject.
constexpr size_t kHeaderBuffer = 47;

// Indexed by an object's kind, 0 to 2; Refresh checks the range before it looks here.
const char* const kKindNames[] = {"šablona", "konektor", "selektor"};

// F is deduced from the member that receives the pointer, so the member's declared signature and
// calling convention must match the export: the cast checks neither. A missing name leaves the
// member null.
template <class F>
bool Bind(HMODULE module, F* function, const char* name) {
  *function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return *function != nullptr;
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SIZE) {
    HWND list = GetDlgItem(window, kListId);
    // The first WM_SIZE can come while the child is being created, before it has a list.
    if (list != nullptr) MoveWindow(list, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
  }
  // WM_SIZE goes on to the default procedure as well, which needs it to handle maximized children.
  return DefMDIChildProcW(window, message, wparam, lparam);
}

void AddColumn(HWND list, int index, const char* title, int width) {
  std::wstring text = platform::Utf8ToWide(title);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = width;
  column.pszText = text.data();
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&column));
}

// The handlers stay null here because they are private to HostFrame; GetMessageMap fills them in
// by position. A new entry needs its handler at the same index there: WM_CLOSE is entry 9, and so
// is OnClose.
const DvMessageMapEntry kFrameEntries[] = {
    {WM_COMMAND, kHostNew, nullptr},  {WM_COMMAND, kHostModify, nullptr},
    {WM_COMMAND, kHostText, nullptr}, {WM_COMMAND, kHostRefresh, nullptr},
    {WM_COMMAND, kHostExit, nullptr}, {WM_DESTROY, 0, nullptr},
    {WM_COMMAND, kHostReferences, nullptr},
    {WM_COMMAND, kHostProperties, nullptr},
    {WM_COMMAND, kHostSave, nullptr}, {WM_CLOSE, 0, nullptr},
    {WM_COMMAND, kHostConnectivityTest, nullptr},
};

// The environment's object list follows the editors' notifications: each asks the frame
// to list the objects again once the editor's call has returned.
void DV_STDCALL OnObjectCreated(void* context, void*, int, const char*, DvNumber) {
  // The context is the frame's handle, as Create put it in the listener. Posting instead of
  // sending lets the editor's call finish before the list is rebuilt.
  PostMessageW(static_cast<HWND>(context), WM_COMMAND, kHostRefresh, 0);
}
void DV_STDCALL OnObjectChanged(void* context, void*, DvNumber, int) {
  PostMessageW(static_cast<HWND>(context), WM_COMMAND, kHostRefresh, 0);
}

}  // namespace

bool DvceditLibrary::Load() {
  module = LoadLibraryW(L"dvcedit.dll");
  if (module == nullptr) return false;
  // Binding stops at the first missing export, so the pointers after it stay null. The module
  // stays loaded until the destructor frees it.
  return Bind(module, &modify_www_object, "modify_www_object") &&
         Bind(module, &load, "LoadWWWObject") && Bind(module, &save, "SaveWWWObject") &&
         Bind(module, &create, "Create_DVCEdit") && Bind(module, &destroy, "Destroy_DVCEdit") &&
         Bind(module, &object_type, "get_www_object_type") &&
         Bind(module, &child_objects, "get_child_www_objects") &&
         Bind(module, &destroy_child_objects, "destroy_child_www_objects") &&
         Bind(module, &run_connectivity_test, "RunConnectivityTest");
}

// The bound pointers are dead after this, and HostFrame holds the library by reference, so the
// library must outlive the frame.
DvceditLibrary::~DvceditLibrary() {
  if (module != nullptr) FreeLibrary(module);
}

const DvMessageMap* HostFrame::GetMessageMap() {
  // The handlers are the class's own static operations, in the order of kFrameEntries.
  static DvMessageMapEntry entries[sizeof(kFrameEntries) / sizeof(kFrameEntries[0])];
  // The initializer runs once, on the first call; the map points at the static entries, which
  // therefore live as long as it does.
  static const DvMessageMap map = [] {
    const DvMessageHandler handlers[] = {OnNew, OnModify, OnText, OnRefresh, OnExit, OnDestroy,
                                         OnReferences, OnProperties, OnSave, OnClose,
                                         OnConnectivityTest};
    for (size_t i = 0; i < sizeof(entries) / sizeof(entries[0]); ++i) {
      entries[i] = kFrameEntries[i];
      entries[i].handler = handlers[i];
    }
    return DvMessageMap{nullptr, entries,
                        static_cast<uint16_t>(sizeof(entries) / sizeof(entries[0]))};
  }();
  return &map;
}

// The client handle is still null for messages that arrive before Create has made the MDI client.
intptr_t HostFrame::DefaultProcessing() { return DefFrameWindowProc(this, mdi_client_); }

bool HostFrame::Create(HINSTANCE instance) {
  // The frame is a window object of dvprezen's framework; its MDI client covers it.
  if (RegisterWindowObjectClass(kFrameClass, 0) == 0) return false;
  WNDCLASSEXW child_class = {};
  child_class.cbSize = sizeof(child_class);
  child_class.lpfnWndProc = ChildProc;
  child_class.hInstance = instance;
  child_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  child_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  child_class.lpszClassName = kChildClass;
  // The result is not checked: a second registration of the name fails and the first one serves.
  // Without the class, WM_MDICREATE below returns null.
  RegisterClassExW(&child_class);

  HMENU menu = CreateMenu();
  HMENU objects = CreatePopupMenu();
  const struct {
    const char* text;
    int command;
  } kItems[] = {{"&Nový...", kHostNew},
                {"&Modifikovat...", kHostModify},
                {"&Text konektoru...", kHostText},
                {"O&dkazované objekty...", kHostReferences},
                {"&Vlastnosti aplikace...", kHostProperties},
                {"&Uložit text", kHostSave},
                {"Test &spojení s webserverem...", kHostConnectivityTest},
                {"&Obnovit", kHostRefresh},
                {"&Konec", kHostExit}};
  for (const auto& item : kItems) {
    // AppendMenuW copies the text, so the temporary wide string may go at the end of the
    // statement.
    AppendMenuW(objects, MF_STRING, static_cast<UINT_PTR>(item.command),
                platform::Utf8ToWide(item.text).c_str());
  }
  // From here the popup belongs to the menu bar and is destroyed together with it.
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(objects), L"&Objekty");
  char application[DV_NAME_BUFFER] = {};
  char server[DV_NAME_BUFFER] = {};
  std::string caption = "Dorvane";
  // With server "S" and application "A" the caption reads "Dorvane - S / A"; if the query fails it
  // stays "Dorvane".
  if (ApplicationInfoGet(session_.connection(), nullptr, application, server) == 0) {
    caption += std::string(" - ") + server + " / " + application;
  }
  auto frame = static_cast<HWND>(CreateChildWindow(this, kFrameClass, caption.c_str(),
                                                   WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20,
                                                   720, 480, nullptr, 0));
  if (frame == nullptr) {
    // A menu not yet attached to a window must be destroyed by hand; after SetMenu it goes with
    // the frame.
    DestroyMenu(menu);
    return false;
  }
  SetMenu(frame, menu);
  // The client adds the titles of its open children to the menu named here, so they appear below
  // the commands of the objects popup.
  CLIENTCREATESTRUCT client = {objects, kFirstChildId};
  // The zero size is temporary: the frame's default processing fits the client to the frame on
  // WM_SIZE.
  mdi_client_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, frame,
                                reinterpret_cast<HMENU>(kMdiClientId), instance, &client);
  if (mdi_client_ == nullptr) return false;
  std::wstring child_title = platform::Utf8ToWide("WWW objekty");
  MDICREATESTRUCTW child = {};
  child.szClass = kChildClass;
  child.szTitle = child_title.c_str();
  child.hOwner = instance;
  child.x = child.y = 0;
  child.cx = 640;
  child.cy = 360;
  child_ = reinterpret_cast<HWND>(
      SendMessageW(mdi_client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&child)));
  if (child_ == nullptr) return false;
  RECT area;
  // The list starts at the child's present size; later changes reach it through ChildProc.
  GetClientRect(child_, &area);
  list_ = CreateWindowExW(
      0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
      0, 0, area.right, area.bottom, child_, reinterpret_cast<HMENU>(kListId), instance, nullptr);
  if (list_ == nullptr) return false;
  AddColumn(list_, 0, "jméno", 300);
  AddColumn(list_, 1, "druh", 200);
  Refresh();
  DvObjectListener listener{frame, OnObjectCreated, OnObjectChanged, nullptr};
  SetObjectListener(&listener);
  // dvprezen's text editors open in the frame's client, on the session's connection.
  SetEditorClient(session_.connection(), mdi_client_);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  return true;
}

// Replaces objects_, so a pointer got from Selected() must not be used after this call.
void HostFrame::Refresh() {
  objects_ = session_.WwwObjects();
  // The kind as the library reads it from the definition (objects stored by other tools
  // may lack the kind bits).
  for (WwwObject& object : objects_) {
    int kind = dvcedit_.object_type(session_.connection(), static_cast<int16_t>(object.number));
    // A negative answer keeps the kind that the session gave.
    if (kind >= 0) object.kind = kind;
  }
  // The selection goes with the rows, so nothing is selected after a refresh.
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < objects_.size(); ++i) {
    std::wstring name = platform::Utf8ToWide(objects_[i].name);
    int kind = objects_[i].kind;
    // A kind outside 0 to 2 is shown as "?" instead of reading past the names.
    std::wstring kind_name = platform::Utf8ToWide(kind >= 0 && kind <= 2 ? kKindNames[kind] : "?");
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = name.data();
    // Inserting at index i keeps the rows in the order of objects_, which Selected relies on.
    SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // A row is inserted through its first column; the second is then set on the existing row with
    // the same structure.
    item.iSubItem = 1;
    item.pszText = kind_name.data();
    SendMessageW(list_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

const WwwObject* HostFrame::Selected() const {
  // The search starts before the first row. With no selection the answer -1 becomes the largest
  // size_t, which fails the range check below and gives null.
  auto row = static_cast<size_t>(
      SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return row < objects_.size() ? &objects_[row] : nullptr;
}

// Loads the text, lets the user edit it and stores it only if the editor reports a change. The
// header filled in by load is handed back to save as it came.
void HostFrame::EditAsText(const WwwObject& object) {
  char header[kHeaderBuffer] = {};
  char* text = nullptr;
  if (dvcedit_.load(frame(), session_.connection(), object.name.c_str(), header, &text) == 0)
    return;
  dv::WwwObjectEditor* editor = dvcedit_.create();
  if (editor != nullptr) {
    static const char kNoFormVariables[2] = {'\0', '\0'};
    editor->Load(session_.connection(), frame(), kNoFormVariables, object.name.c_str(), text, 1);
    editor->EditAsText(frame(), 1, 0);
    if (editor->IsModified() != 0) {
      char* written = editor->WriteText();
      char name[DV_NAME_BUFFER] = {};
      // save takes a writable name, so it gets a copy; copy() adds no terminator, the zeroed
      // buffer provides it.
      object.name.copy(name, DV_NAME_MAX);
      if (written != nullptr) dvcedit_.save(frame(), session_.connection(), name, header, written);
      // The written text, like the loaded one below, is a process heap block that the caller
      // frees.
      if (written != nullptr) HeapFree(GetProcessHeap(), 0, written);
    }
    // The editor goes back to the library that created it instead of being deleted here.
    dvcedit_.destroy(editor);
  }
  HeapFree(GetProcessHeap(), 0, text);
}

intptr_t DV_STDCALL HostFrame::OnNew(DvWindowObject* self) {
  auto* host = static_cast<HostFrame*>(self);
  // A new object has no number yet, so -1 is passed in its place.
  host->dvcedit_.modify_www_object(host->session_.connection(), -1, host->frame(), 0);
  host->Refresh();
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnModify(DvWindowObject* self) {
  auto* host = static_cast<HostFrame*>(self);
  const WwwObject* object = host->Selected();
  if (object == nullptr) return 0;
  // The number and kind are passed by value, and object is not used afterwards: it points into
  // objects_, which a refresh replaces.
  host->dvcedit_.modify_www_object(host->session_.connection(),
                                   static_cast<int16_t>(object->number), host->frame(),
                                   object->kind);
  host->Refresh();
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnText(DvWindowObject* self) {
  auto* host = static_cast<HostFrame*>(self);
  const WwwObject* object = host->Selected();
  // Only connectors, kind 1, can be edited as text; other kinds are ignored.
  if (object == nullptr || object->kind != 1) return 0;
  // EditAsText reads the name again after the editor returns. A posted refresh handled in the
  // meantime would replace objects_, so it works on a copy.
  WwwObject chosen = *object;
  host->EditAsText(chosen);
  host->Refresh();
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnRefresh(DvWindowObject* self) {
  static_cast<HostFrame*>(self)->Refresh();
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnExit(DvWindowObject* self) {
  // As the close box: changed texts are asked about first.
  SendMessageW(static_cast<HostFrame*>(self)->frame(), WM_CLOSE, 0, 0);
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnProperties(DvWindowObject* self) {
  auto* frame = static_cast<HostFrame*>(self);
  (void)ShowApplicationProperties(frame->frame(), frame->dvcedit_.module,
                                  frame->session_.connection());
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnConnectivityTest(DvWindowObject* self) {
  auto* host = static_cast<HostFrame*>(self);
  // The wizard keeps what the user accepted in the webserver list; the host needs no answer.
  (void)host->dvcedit_.run_connectivity_test(host->frame(), host->session_.connection());
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnReferences(DvWindowObject* self) {
  auto* host = static_cast<HostFrame*>(self);
  const WwwObject* object = host->Selected();
  if (object == nullptr) return 0;
  // dvcedit's list: entries of a 16-bit number and a 32-bit kind, packed, ended by -1.
  unsigned char* list = nullptr;
  if (host->dvcedit_.child_objects(host->session_.connection(),
                                   static_cast<int16_t>(object->number), object->kind,
                                   reinterpret_cast<void**>(&list)) == 0) {
    return 0;
  }
  constexpr size_t kEntryBytes = 6;
  std::vector<int16_t> numbers;
  // Steps through the list 6 bytes at a time: the numbers 12, 7 and -1 at offsets 0, 6 and 12 give
  // {12, 7}. The kinds are skipped, and a null list gives no numbers.
  for (const unsigned char* entry = list; entry != nullptr; entry += kEntryBytes) {
    int16_t number = 0;
    // The entries are packed bytes, so the number is copied out instead of read through a cast
    // pointer.
    std::memcpy(&number, entry, sizeof(number));
    if (number == -1) break;
    numbers.push_back(number);
  }
  // The numbers are copied by now, so the library can free its list before the message box opens.
  host->dvcedit_.destroy_child_objects(list);
  std::wstring text = platform::Utf8ToWide(ReferencedObjectsText(host->objects_, numbers));
  std::wstring caption = platform::Utf8ToWide(kReferencesCaption);
  MessageBoxW(host->frame(), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnSave(DvWindowObject* self) {
  auto* host = static_cast<HostFrame*>(self);
  auto active = reinterpret_cast<HWND>(SendMessageW(host->mdi_client_, WM_MDIGETACTIVE, 0, 0));
  // The object list is an MDI child too but has no text to save; another active child is taken for
  // a text editor.
  if (active != nullptr && active != host->child_) {
    SendMessageW(active, WM_COMMAND, DVPREZEN_EDITOR_SAVE, 0);
  }
  return 0;
}

intptr_t DV_STDCALL HostFrame::OnClose(DvWindowObject* self) {
  // The editors' changed texts are asked about first; one kept open keeps the frame.
  if (CloseAllTextEditors() == 0) return 0;
  // Default processing of WM_CLOSE destroys the frame, which leads to OnDestroy.
  return DefFrameWindowProc(self, static_cast<HostFrame*>(self)->mdi_client_);
}

intptr_t DV_STDCALL HostFrame::OnDestroy(DvWindowObject* self) {
  // Both registrations refer to windows that are about to go, so they are cleared before default
  // processing continues.
  SetObjectListener(nullptr);
  SetEditorClient(nullptr, nullptr);
  if (static_cast<HostFrame*>(self)->quit_when_closed_) PostQuitMessage(0);
  return DefFrameWindowProc(self, static_cast<HostFrame*>(self)->mdi_client_);
}

}  // namespace dvhost
