// The window-free exports of dvcedit and the library's entry point.
#include "designer/exports.h"

#include <new>

#include "designer/child_www_objects.h"
#include "designer/connector.h"
#include "designer/connector_windows.h"
#include "designer/designer_limits.h"
#include "designer/dvcedit_settings.h"
#include "designer/library_state.h"
#include "designer/www_object_modify.h"
#include "designer/www_object_store.h"
#include "dvkernel.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

dv::WwwObjectEditor* DV_STDCALL Create_DVCEdit(void) {
  return new (std::nothrow) dv::Connector();
}

void DV_STDCALL Destroy_DVCEdit(dv::WwwObjectEditor* editor) {
  if (editor != nullptr) editor->DeleteSelf(1);
}

uint32_t DV_STDCALL GetDllVersion(void) {
  return dv::kDvceditDllVersion;
}

void DV_STDCALL ShutdownSQLServer(void) {}

void DV_STDCALL destroy_child_www_objects(dv::ChildWwwObject* list) {
  if (list != nullptr) KernelFree(list);
}

int DV_STDCALL get_child_www_objects(void* connection, int16_t number, int kind,
                                     dv::ChildWwwObject** list) {
  return dv::GetChildWwwObjects(connection, static_cast<DvNumber>(number), kind, list);
}

void* DV_STDCALL get_dvcedit_hinstance(void) {
#if !defined(_WIN32)
  if (dv::Library().instance == nullptr) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&get_dvcedit_hinstance), &info) != 0) {
      dv::Library().instance = info.dli_fbase;
    }
  }
#endif
  return dv::Library().instance;
}

uint32_t DV_STDCALL get_dvcedit_version(void) {
  return dv::kDvceditVersion;
}

int DV_STDCALL get_www_object_type(void* connection, int16_t number) {
  return dv::GetWwwObjectTypeByNumber(connection, static_cast<DvNumber>(number));
}

int DV_STDCALL get_new_www_object_type(void* parent) {
  dv::DvceditSettings& settings = dv::LibrarySettings();
  dv::NewObjectChoice choice;
  choice.text_editor = settings.use_text_editor_for_new_object != 0;
  if (dv::Windows().AskNewObjectKind(parent, &choice) == 0) return -1;
  settings.use_text_editor_for_new_object = choice.text_editor ? 1 : 0;
  return choice.ResultKind();
}

int DV_STDCALL modify_www_object(void* connection, int16_t number, void* parent, int kind) {
  return dv::ModifyWwwObject(connection, static_cast<DvNumber>(number), parent, kind);
}

int DV_STDCALL LoadWWWObject(void* owner, void* connection, const char* name, char* header,
                             char** text) {
  return dv::LoadWwwObjectImpl(owner, connection, name, header, text);
}

int DV_STDCALL SaveWWWObject(void* owner, void* connection, char* name, char* header,
                             const char* text) {
  return dv::SaveWwwObjectImpl(owner, connection, name, header, text);
}

int DV_STDCALL ExistsWWWObject(void* connection, const char* name) {
  return dv::ExistsWwwObjectImpl(connection, name);
}

int DV_STDCALL GetWWWObjectType(void*, void* connection, const char* name) {
  return dv::GetWwwObjectTypeByName(connection, name);
}

// On Windows DllMain (ui/dll_main.cc) writes the settings back at detach; the shared
// object does it when it is unloaded.
#if !defined(_WIN32)

namespace {

// The shared object's detach: the settings go back to the registry when they were read.
struct SettingsWriter {
  ~SettingsWriter() { dv::SaveLibrarySettings(); }
} settings_writer;

}  // namespace

#endif
