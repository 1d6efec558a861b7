// The run of the form wizard from the environment: the version check of the common
// controls, the webserver list, the kept configurations, the catalogue, the chosen wizard's
// pages and the final sheet, and the store of the kept configurations at the end.
#pragma once

#include <cstdint>

namespace dv {

// What the common controls library reported.
struct CommonControlsVersion {
  bool loaded = false;      // the library could be loaded
  bool has_version = false;  // it exports DllGetVersion (without it: version 4.0)
  bool call_ok = false;     // DllGetVersion succeeded
  uint32_t major = 0;
  uint32_t minor = 0;
};

// At least 4.72 (major, then minor); a library that cannot be loaded, or whose call fails,
// is refused.
bool CommonControlsAccepted(const CommonControlsVersion& version);

// The whole run: 1 when a chosen wizard ran to its end, 0 when the wizard could not start,
// the user left the catalogue, or a kept configuration could not be loaded. Only a run that
// reached a wizard stores the kept configurations.
int RunFormWizardWith(void* parent, void* connection, const CommonControlsVersion& version);

// The number of newer-version messages of kept configurations shown so far (a failed load
// that showed one needs no second message).
int NewerConfigurationMessagesShown();

}  // namespace dv
