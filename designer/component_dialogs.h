// The seam through which the connector designer opens the dialogs of its components, the
// INSERT statement wizard and the connector's parameters. Those dialogs come with their
// own windows; until they are installed the stand-in cancels each of them, and tests
// install a fake that answers as they choose.
#pragma once

#include <string>

namespace dv {

class Connector;
class ConnectorComponent;

// How a component is edited (the designer's modes).
enum class EditMode : int {
  kChange = 0,          // the component's own dialog
  kSqlText = 1,         // the SQL text of a statement
  kSelectProperties = 2,
  kSqlProperties = 3,
};

class ComponentDialogs {
 public:
  virtual ~ComponentDialogs() = default;
  // Makes a new component for the new-component command `command` (4301 to 4315) and runs
  // its dialog; `project` is the project a GetVariable chooses its variable from. The new
  // component (the caller owns it), or null when cancelled.
  virtual ConnectorComponent* CreateComponent(void* owner, Connector& connector, int command,
                                              const std::string& project) {
    return nullptr;
  }
  // Runs the dialog of `component` in `mode`; a Program may be left without a project when
  // `project_optional`. 1 when confirmed (the component changed), 0 when cancelled.
  virtual int EditComponent(void* owner, Connector& connector, ConnectorComponent& component,
                            EditMode mode, const std::string& project, bool project_optional) {
    return 0;
  }
  // The connector's parameters dialog; 1 when confirmed.
  virtual int EditConnectorParameters(void* owner, Connector& connector) { return 0; }
};

ComponentDialogs& Dialogs();
// Installs `dialogs` (null restores the stand-in); the caller keeps ownership.
void SetComponentDialogs(ComponentDialogs* dialogs);

}  // namespace dv
