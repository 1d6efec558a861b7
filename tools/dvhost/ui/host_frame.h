// The host's MDI frame: dvcedit.dll bound by name, and a window listing the application's
// WWW objects, from which New, Modify and Text drive dvcedit's exports and the connector
// object's operations as the development environment does. The frame stands on dvprezen's
// window framework: its commands are entries of its message map. Windows only.
#pragma once

#include <windows.h>

#include <cstdint>

#include "dvprezen_windows.h"
#include "host_session.h"

namespace dv {
class WwwObjectEditor;
}

namespace dvhost {

// Commands of the frame's menu.
enum HostCommand : int {
  kHostNew = 101,
  kHostModify = 102,
  kHostText = 103,
  kHostRefresh = 104,
  kHostExit = 105,
  kHostReferences = 106,
  kHostProperties = 107,  // the application's properties sheet
  kHostSave = 108,        // stores the text of the active editor
  kHostConnectivityTest = 109,  // the connection wizard through RunConnectivityTest
};

// The caption of the box that lists an object's referenced WWW objects.
inline constexpr const char kReferencesCaption[] = "Odkazované objekty";

// dvcedit.dll and the exports the host calls, bound by name.
struct DvceditLibrary {
  HMODULE module = nullptr;
  int(WINAPI* modify_www_object)(void*, int16_t, void*, int) = nullptr;
  int(WINAPI* load)(void*, void*, const char*, char*, char**) = nullptr;
  int(WINAPI* save)(void*, void*, char*, char*, const char*) = nullptr;
  dv::WwwObjectEditor*(WINAPI* create)() = nullptr;
  void(WINAPI* destroy)(dv::WwwObjectEditor*) = nullptr;
  int(WINAPI* object_type)(void*, int16_t) = nullptr;
  int(WINAPI* child_objects)(void*, int16_t, int, void**) = nullptr;
  void(WINAPI* destroy_child_objects)(void*) = nullptr;
  int(__cdecl* run_connectivity_test)(HWND, void*) = nullptr;
  // Loads the library beside the program; false when it or an export is missing.
  bool Load();
  ~DvceditLibrary();
};

class HostFrame : public DvWindowObject {
 public:
  HostFrame(HostSession& session, DvceditLibrary& dvcedit) : session_(session), dvcedit_(dvcedit) {}
  // Creates the frame, its MDI client and the object list; false when a window cannot be
  // made.
  bool Create(HINSTANCE instance);
  HWND frame() const { return static_cast<HWND>(window); }
  HWND list() const { return list_; }
  HWND mdi_client() const { return mdi_client_; }
  // Fills the list from the session again.
  void Refresh();
  // Ends the thread's message loop when the frame goes (the program's frame; the tests'
  // frames leave their loops alone).
  void QuitWhenClosed() { quit_when_closed_ = true; }

  intptr_t DefaultProcessing() override;
  const DvMessageMap* GetMessageMap() override;

 private:
  static intptr_t DV_STDCALL OnNew(DvWindowObject* self);
  static intptr_t DV_STDCALL OnModify(DvWindowObject* self);
  static intptr_t DV_STDCALL OnText(DvWindowObject* self);
  static intptr_t DV_STDCALL OnRefresh(DvWindowObject* self);
  static intptr_t DV_STDCALL OnExit(DvWindowObject* self);
  static intptr_t DV_STDCALL OnReferences(DvWindowObject* self);
  static intptr_t DV_STDCALL OnProperties(DvWindowObject* self);
  static intptr_t DV_STDCALL OnDestroy(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSave(DvWindowObject* self);
  static intptr_t DV_STDCALL OnClose(DvWindowObject* self);
  static intptr_t DV_STDCALL OnConnectivityTest(DvWindowObject* self);
  // The selected object, or null.
  const WwwObject* Selected() const;
  // Edits connector `object` as text through the connector object and stores it.
  void EditAsText(const WwwObject& object);

  HostSession& session_;
  DvceditLibrary& dvcedit_;
  HWND mdi_client_ = nullptr;
  HWND child_ = nullptr;
  HWND list_ = nullptr;
  std::vector<WwwObject> objects_;
  bool quit_when_closed_ = false;
};

}  // namespace dvhost
