// Applications: selecting the one whose objects the connection works on, and telling
// which one it is.
#include <cstring>

#include "catalogue.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_text.h"

using namespace dv::kernel;

DVKERNEL_API DvResult DV_STDCALL ApplicationSelect(void* connection, const char* name, int flags) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  DvNumber number;
  if (int error = FindObjectNumber(state, Text(name), kDvCategoryApplication, &number)) {
    return error;
  }
  ObjectRow row;
  if (int error = LoadObject(state, number, &row)) return error;
  state->application.selected = true;
  state->application.number = number;
  state->application.name = row.name;
  std::memset(state->application.uuid, 0, sizeof(state->application.uuid));
  std::memcpy(state->application.uuid, row.uuid.data(),
              row.uuid.size() < sizeof(state->application.uuid) ? row.uuid.size()
                                                                : sizeof(state->application.uuid));
  state->object_cache.clear();
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL ApplicationInfoGet(void* connection, uint8_t* uuid,
                                                    char* application, char* server) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (!state->application.selected) return Fail(state, kErrNoApplication);
  if (uuid != nullptr) std::memcpy(uuid, state->application.uuid, sizeof(state->application.uuid));
  CopyOut(state->application.name, application, DV_NAME_BUFFER);
  CopyOut(state->server, server, DV_NAME_BUFFER);
  return Succeed(state);
}
