// ConnectorComponent: one statement of a connector as the designer holds it (SQL statement,
// program block, project-variable copy, comment, variable declaration or assignment,
// transaction control), and the list that owns them in text order.
#pragma once

#include <string>
#include <string_view>

#include "common/pointer_array.h"
#include "designer/connector_parameters.h"
#include "designer/process_heap.h"

namespace dv {

class Connector;

// The component kinds (the designer's lists and the connector's lookups use the numbers).
enum class ComponentKind : int {
  kSqlStatement = 1,
  kProgram = 2,
  kGetVariable = 3,
  kComment = 4,
  kDeclareVariable = 5,
  kSetVariable = 6,
  kTransaction = 7,
};

// A component owns its texts. Copies come from Clone (each class's copy constructor).
class ConnectorComponent {
 public:
  virtual ~ConnectorComponent() = default;

  virtual ComponentKind Kind() const = 0;

  // Appends the component's connector text (lines ended by CR LF) to `out`; false when
  // memory runs out (the text is then lost, as ProcessHeapText says).
  virtual bool WriteText(ProcessHeapText* out) const = 0;

  // The designer's list row: the kind caption (column 0) and the content (column 1); with
  // `list_box` the content is cut as the list box shows it.
  virtual const char* Caption() const = 0;
  virtual std::string ListContent(bool list_box) const = 0;

  // Follows the renaming or removal of a variable (see each class). `flag` is passed on by
  // the connector and read by no component.
  virtual void RenameVariable(std::string_view old_name, std::string_view new_name) = 0;
  virtual void RemoveVariable(std::string_view name, int flag) = 0;

  // A new copy (the class's copy constructor); null when memory runs out.
  virtual ConnectorComponent* Clone() const = 0;
};

// The connector's components in text order; elements are deleted through their virtual
// destructor.
using ComponentArray = ObjectArray<ConnectorComponent>;

// Appends `text` as CR LF-ended lines, each line preceded by `prefix`: a line ends at CR LF,
// at a lone CR or at a lone LF, so that every line the text holds becomes one line of the
// connector. An empty text gives one line holding the prefix alone.
bool AppendPrefixedLines(ProcessHeapText* out, std::string_view prefix, std::string_view text);

}  // namespace dv
