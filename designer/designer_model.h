// DesignerModel: the rules of the connector designer window, apart from the window: which
// rows may be deleted, moved up, moved down or dropped elsewhere (a GetVariable component
// must keep a Program component with a project above it), where a new component goes, the
// state of the buttons, the drag target while the list scrolls, the answer to closing,
// the column widths and the title. The window asks the model and only shows the answer.
//
// The model works on the connector's component list, which it borrows: the connector must
// outlive the model. Rows are the indexes of the components in that list.
#pragma once

#include <string>

namespace dv {

class Connector;
class ConnectorComponent;

// Refusals of the ordering rule, shown with the caption "Návrhář - chyba" and the error icon.
inline constexpr const char kGetVariableInsertRefused[] =
    "Na toto místo nelze přidat komponentu GetVariable, protože před ní musí být aspoň jedna "
    "komponenta Program s nastaveným projektem!";
inline constexpr const char kProgramDeleteRefused[] =
    "Nelze smazat komponentu Program, protože před komponentou GetVariable musí zůstat aspoň "
    "jedna komponenta Program s nastaveným projektem!";
inline constexpr const char kGetVariableUpRefused[] =
    "Komponenta GetVariable musí být za komponentou Program, která má nastavený projekt!";
inline constexpr const char kProgramDownRefused[] =
    "Před komponentou GetVariable musí být aspoň jedna komponenta Program s nastaveným "
    "projektem!";

// The title of a connector without a name.
inline constexpr const char kUnnamedConnector[] = "beze jména";

// The four buttons that follow the selection: Change, Delete, Up, Down.
struct ComponentButtons {
  bool change = false;
  bool remove = false;
  bool up = false;
  bool down = false;
  bool operator==(const ComponentButtons&) const = default;
};

// What closing the window (Esc, the close box, "Konec editace") does.
enum class CloseDecision {
  kDiscard,  // nothing changed: the window ends with 2 at once
  kAsk,      // the connector changed: ask "Uložit změny?" first
};

// The answer to "Uložit změny?" (Yes, No, Cancel as the message box codes 6, 7, 2): the
// window's end code, or 0 to stay open.
int CloseAnswerEndCode(int message_box_answer);

// Where a drag over the list points: the list's scroll position and the pointer.
struct DragGeometry {
  int count = 0;           // rows of the list
  int top_index = 0;       // the first visible row
  int rows_per_page = 0;   // rows that fit in the client area
  int y = 0;               // the pointer, in client coordinates
  int top_row_y = 0;       // the top of the first visible row
  int client_bottom = 0;   // the bottom of the client area
  int hit_row = -1;        // the row under (12, y), -1 for none
};

// The row a drag points at, and whether the list must scroll one step first (-1 up, +1
// down, 0 not at all). The target is -1 (no row) or a row of the list.
struct DragTarget {
  int row = -1;
  int scroll = 0;
};

// The two column widths ("typ" a third, "obsah" two thirds of the client width).
struct ComponentColumns {
  int type_width = 0;
  int content_width = 0;
};

class DesignerModel {
 public:
  explicit DesignerModel(Connector& connector);
  DesignerModel(const DesignerModel&) = delete;
  DesignerModel& operator=(const DesignerModel&) = delete;

  Connector& connector() { return connector_; }
  int Count() const;
  // The component of `row`, or null outside the list.
  const ConnectorComponent* At(int row) const;

  // ---- Questions ----
  // Whether `row` holds a Program component that names a project.
  bool IsProjectProgram(int row) const;
  // The nearest row above `row` (rows row-1 down to 0) whose Program names a project; -1
  // when there is none. The project comes from ProjectOf.
  int NearestProjectProgramAbove(int row) const;
  // The project of the Program at `row` ("" when the row holds none).
  std::string ProjectOf(int row) const;
  // Where a new component goes: after the selected row, or at the end with none selected.
  int InsertionIndex(int selected) const;
  // The buttons for the selected row (-1 for none).
  ComponentButtons Buttons(int selected) const;
  // Whether the Program at `row` may be left without a project: another Program with a
  // project stands above it, or going down from the next row such a Program comes before
  // any GetVariable (or neither comes).
  bool ProgramProjectOptional(int row) const;

  // ---- The ordering rule: each answers null when allowed, else the refusal ----
  const char* InsertRefusal(int kind, int index) const;
  const char* DeleteRefusal(int row) const;
  const char* UpRefusal(int row) const;
  const char* DownRefusal(int row) const;
  // Whether the component of `dragged` may be dropped onto `target`. A Program with a
  // project may go down past a GetVariable when another Program with a project stands
  // above it, as Down and Delete allow.
  bool DropAllowed(int dragged, int target) const;

  // ---- Changes: each sets the connector's modified flag when it changes anything ----
  // Inserts `component` (taken over even on failure) at `index`; the row used, or -1.
  [[nodiscard]] int Insert(ConnectorComponent* component, int index);
  // Deletes the component of `row` when the rule allows; the row to select next (the same
  // index, the new last row, or -1 for an empty list). -1 and nothing changed on refusal:
  // *refusal then holds the message (null when the row does not exist).
  [[nodiscard]] int Delete(int row, const char** refusal);
  // Exchanges `row` with the row above or below; the moved row's new index, or -1 with
  // *refusal as for Delete.
  [[nodiscard]] int MoveUp(int row, const char** refusal);
  [[nodiscard]] int MoveDown(int row, const char** refusal);
  // Ends a drag: moves the component of `dragged` to `target` when the drop is allowed.
  // The dragged component's row afterwards (its old row when nothing moved).
  int Drop(int dragged, int target);

  // ---- The window's geometry and texts ----
  static DragTarget TrackDrag(const DragGeometry& geometry);
  static ComponentColumns Columns(int client_width);
  CloseDecision Close() const;
  // `caption` - [name], or "beze jména" without a name.
  std::string Title(const std::string& caption) const;

 private:
  // The kind number of the component at `row`, 0 outside the list.
  int KindAt(int row) const;
  // Whether a GetVariable comes in rows first..last before any Program with a project.
  bool GetVariableBeforeProjectProgram(int first, int last) const;
  // Exchanges two neighbouring rows.
  void Exchange(int upper);

  Connector& connector_;
};

}  // namespace dv
