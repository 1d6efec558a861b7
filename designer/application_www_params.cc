// Loading and storing an application's web parameters ("_wparams").
#include "designer/application_www_params.h"

#include "common/object_category.h"
#include "designer/presentation.h"
#include "dvkernel.h"

namespace dv {
namespace {
constexpr uint32_t kStoredSize = 3;
}

void ApplicationWwwParams::Load() {
  change_state = 2;
  use_global = true;
  level = 1;
  delete_log = false;
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(connection_, kWebParametersObjectName, kDvCategorySetup, &number) != 0) return;
  uint8_t bytes[kStoredSize] = {};
  uint32_t read = 0;
  if (VarPartRead(connection_, 1, number, kDvObjColDefinition, 0xFFFF, 0, kStoredSize, bytes,
                  &read) != 0 ||
      read < kStoredSize) {
    return;
  }
  use_global = bytes[0] == 0;
  delete_log = bytes[1] != 0;
  level = bytes[2];
}

bool ApplicationWwwParams::Leave(void* owner, bool use_global_choice, int level_choice,
                                 bool delete_choice) {
  use_global = use_global_choice;
  if (!use_global) {
    if (level_choice < 0) {
      Presentation().ShowMessage(owner, "Vyberte úroveň podrobnosti logfile.", kCaptionError,
                                 MessageIcon::kWarning);
      return false;
    }
    level = level_choice;
    delete_log = delete_choice;
  }
  change_state = 1;
  return true;
}

void ApplicationWwwParams::StoredBytes(uint8_t bytes[3]) const {
  bytes[0] = use_global ? 0 : 1;
  bytes[1] = delete_log ? 1 : 0;
  bytes[2] = static_cast<uint8_t>(level);
}

bool ApplicationWwwParams::Store(void* owner) {
  if (change_state == 2) return true;
  DvNumber number = DV_NO_NUMBER;
  bool failed = false;
  if (ObjectFind(connection_, kWebParametersObjectName, kDvCategorySetup, &number) != 0) {
    if (use_global) return true;  // nothing of its own to store
    failed = ObjectCreate(connection_, kWebParametersObjectName, kDvCategorySetup, &number) != 0;
  }
  uint8_t bytes[kStoredSize];
  StoredBytes(bytes);
  failed =
      failed ||
      VarLengthSet(connection_, 1, number, kDvObjColDefinition, 0xFFFF, kStoredSize) != 0 ||
      VarPartWrite(connection_, 1, number, kDvObjColDefinition, 0xFFFF, 0, kStoredSize, bytes) != 0;
  if (failed) {
    Presentation().ShowMessage(owner, "Nelze zapsat parametry aplikace.", kCaptionError,
                               MessageIcon::kError);
    return false;
  }
  return true;
}

}  // namespace dv
