// ApplicationWwwParams: the web parameters of an application, as the page "WWW objekty" of
// the application's properties edits them: whether the application takes the global
// logging parameters, the log level and whether the log is deleted before each run. They are
// stored in the application's setup object "_wparams" as 3 bytes: byte 0 is 1 when the
// application has parameters of its own, byte 1 the delete flag, byte 2 the level.
#pragma once

#include <cstdint>
#include <string>

namespace dv {

// Log levels of the page's combo.
inline constexpr const char* kWwwLogLevelNames[3] = {"NONE", "NORMAL", "DEBUG"};

class ApplicationWwwParams {
 public:
  explicit ApplicationWwwParams(void* connection) : connection_(connection) {}

  // The defaults (change state 2, use-global 1, level 1, delete 0), replaced by the stored
  // bytes when "_wparams" exists and all three bytes can be read (a shorter value is
  // ignored).
  void Load();

  // The page is left (PSN_KILLACTIVE): with use-global clear a level must be chosen (-1:
  // none); otherwise the message "Vyberte úroveň podrobnosti logfile." is shown and false
  // answered. On success the choices are taken and the change state becomes 1.
  bool Leave(void* owner, bool use_global, int level, bool delete_log);

  // PSN_APPLY: stores the choices unless the change state is still 2. Creates "_wparams"
  // when it is missing and the application has parameters of its own. A failure shows
  // "Nelze zapsat parametry aplikace." and answers false.
  [[nodiscard]] bool Store(void* owner);

  // The 3 stored bytes of the current choices.
  void StoredBytes(uint8_t bytes[3]) const;

  int change_state = 2;
  bool use_global = true;
  int level = 1;
  bool delete_log = false;

 private:
  void* connection_;
};

}  // namespace dv
