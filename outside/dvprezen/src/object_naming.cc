// Naming a new object: the name's clip to the kernel's width and the ask-and-create loop.
#include <cstring>

#include "dvkernel.h"
#include "dvprezen_services.h"

namespace {

// The kernel's answer to a name that another object of the category holds.
constexpr uint16_t kNameTaken = 172;

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

DVPREZEN_API void DV_STDCALL ClipObjectName(char* name) {
  if (name == nullptr) return;
  size_t length = strnlen(name, DVPREZEN_OBJECT_NAME_MAX + 1);
  if (length <= DVPREZEN_OBJECT_NAME_MAX) return;
  size_t cut = DVPREZEN_OBJECT_NAME_MAX;
  while (cut > 0 && IsContinuationByte(static_cast<unsigned char>(name[cut]))) --cut;
  name[cut] = '\0';
}

DVPREZEN_API int DV_STDCALL CreateObjectAskingName(void* connection, int category, char* name,
                                                   DvNumber* number, DvNameAsker ask,
                                                   DvErrorReporter report, void* context) {
  if (name == nullptr || number == nullptr || ask == nullptr || report == nullptr) return 0;
  *number = DV_NO_NUMBER;
  for (;;) {
    ClipObjectName(name);
    if (ask(context, name) == 0) return 0;
    ClipObjectName(name);
    if (IsValidObjectName(name) == 0) continue;
    DvNumber created = DV_NO_NUMBER;
    if (ObjectCreate(connection, name, category, &created) == 0) {
      *number = created;
      return 1;
    }
    if (ErrorNumberGet(connection) != kNameTaken) {
      report(context, 0);
      return 0;
    }
    report(context, DVPREZEN_MSG_NAME_TAKEN);
  }
}
