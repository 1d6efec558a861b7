// The exports of dvcedit that need no window: version numbers and the module instance,
// loading, saving, testing and classifying WWW objects, the list of referenced WWW objects,
// and the connector object that the environment drives. All are stdcall on Windows (the
// callee removes the arguments) and exported under their plain names with the ordinals of
// dvcedit.def.
#pragma once

#include <cstdint>

#include "dv_api.h"

#if defined(DVCEDIT_BUILDING) && defined(_WIN32)
// dvcedit.def names the exports and their ordinals.
#define DVCEDIT_API DV_EXTERN_C
#elif defined(DVCEDIT_BUILDING)
#define DVCEDIT_API DV_EXTERN_C DV_EXPORT
#else
#define DVCEDIT_API DV_EXTERN_C DV_IMPORT
#endif

namespace dv {
class WwwObjectEditor;
struct ChildWwwObject;
}  // namespace dv

// 1: a new connector object, null when memory is short. 2: destroys one (null is ignored).
DVCEDIT_API dv::WwwObjectEditor* DV_STDCALL Create_DVCEdit(void);
DVCEDIT_API void DV_STDCALL Destroy_DVCEdit(dv::WwwObjectEditor* editor);
// 4: 0x20000.
DVCEDIT_API uint32_t DV_STDCALL GetDllVersion(void);
// 5: does nothing.
DVCEDIT_API void DV_STDCALL ShutdownSQLServer(void);
// 7: frees a list of get_child_www_objects (null is ignored).
DVCEDIT_API void DV_STDCALL destroy_child_www_objects(dv::ChildWwwObject* list);
// 8: the WWW objects that object `number` of `kind` (low three bits: 0 template, 1
// connector, 2 selector) refers to, ended by {-1, 0}; 1 / 0.
DVCEDIT_API int DV_STDCALL get_child_www_objects(void* connection, int16_t number, int kind,
                                                 dv::ChildWwwObject** list);
// 9: the library's module instance.
DVCEDIT_API void* DV_STDCALL get_dvcedit_hinstance(void);
// 10: 0x70000.
DVCEDIT_API uint32_t DV_STDCALL get_dvcedit_version(void);
// 11: the kind of object `number` from its definition (0, 1, 2; -1 when it cannot be read).
DVCEDIT_API int DV_STDCALL get_www_object_type(void* connection, int16_t number);
// 12: creates (number -1) or edits a WWW object in the window its kind asks for; 1 / 0.
DVCEDIT_API int DV_STDCALL modify_www_object(void* connection, int16_t number, void* parent,
                                             int kind);
// 13: the kind chosen in the new object dialog (0 with the form wizard), -1 when cancelled.
DVCEDIT_API int DV_STDCALL get_new_www_object_type(void* parent);
// 14: the definition of the WWW object `name` without its header, on the process heap; the
// header lands in `header` (47 bytes). 1 / 0.
DVCEDIT_API int DV_STDCALL LoadWWWObject(void* owner, void* connection, const char* name,
                                         char* header, char** text);
// 15: stores `text` as the WWW object named in `name` (32 bytes; empty or unknown: a new
// object, whose name comes back there) behind the header of `header` (47 bytes; a new
// object's header comes back there). 1 / 0.
DVCEDIT_API int DV_STDCALL SaveWWWObject(void* owner, void* connection, char* name, char* header,
                                         const char* text);
// 16: 1 when a WWW object of that name exists.
DVCEDIT_API int DV_STDCALL ExistsWWWObject(void* connection, const char* name);
// 17: the kind of the WWW object `name` (-1 when it cannot be read or is locked).
DVCEDIT_API int DV_STDCALL GetWWWObjectType(void* owner, void* connection, const char* name);
