// The connector designer's rules: ordering, selection, drag target, closing and layout.
#include "designer/designer_model.h"

#include <algorithm>

#include "designer/connector.h"
#include "designer/simple_components.h"

namespace dv {

namespace {

constexpr int kKindProgram = static_cast<int>(ComponentKind::kProgram);
constexpr int kKindGetVariable = static_cast<int>(ComponentKind::kGetVariable);

// Message box answers of "Uložit změny?".
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

}  // namespace

int CloseAnswerEndCode(int message_box_answer) {
  if (message_box_answer == kAnswerYes) return 1;
  if (message_box_answer == kAnswerNo) return 2;
  return 0;
}

DesignerModel::DesignerModel(Connector& connector) : connector_(connector) {}

int DesignerModel::Count() const { return connector_.components().Count(); }

const ConnectorComponent* DesignerModel::At(int row) const {
  return connector_.components().At(row);
}

int DesignerModel::KindAt(int row) const {
  const ConnectorComponent* component = At(row);
  return component == nullptr ? 0 : static_cast<int>(component->Kind());
}

bool DesignerModel::IsProjectProgram(int row) const {
  if (KindAt(row) != kKindProgram) return false;
  const auto* program = static_cast<const ProgramComponent*>(At(row));
  return program->project.has_value() && !program->project->empty();
}

std::string DesignerModel::ProjectOf(int row) const {
  return IsProjectProgram(row) ? *static_cast<const ProgramComponent*>(At(row))->project
                               : std::string();
}

int DesignerModel::NearestProjectProgramAbove(int row) const {
  for (int above = std::min(row, Count()) - 1; above >= 0; --above) {
    if (IsProjectProgram(above)) return above;
  }
  return -1;
}

int DesignerModel::InsertionIndex(int selected) const {
  if (selected < 0 || selected >= Count()) return Count();
  return selected + 1;
}

ComponentButtons DesignerModel::Buttons(int selected) const {
  ComponentButtons buttons;
  if (selected < 0 || selected >= Count()) return buttons;
  buttons.change = buttons.remove = true;
  buttons.up = selected > 0;
  buttons.down = selected < Count() - 1;
  return buttons;
}

bool DesignerModel::GetVariableBeforeProjectProgram(int first, int last) const {
  for (int row = first; row <= last && row < Count(); ++row) {
    if (IsProjectProgram(row)) return false;
    if (KindAt(row) == kKindGetVariable) return true;
  }
  return false;
}

bool DesignerModel::ProgramProjectOptional(int row) const {
  if (NearestProjectProgramAbove(row) >= 0) return true;
  return !GetVariableBeforeProjectProgram(row + 1, Count() - 1);
}

const char* DesignerModel::InsertRefusal(int kind, int index) const {
  if (kind == kKindGetVariable && NearestProjectProgramAbove(index) < 0) {
    return kGetVariableInsertRefused;
  }
  return nullptr;
}

const char* DesignerModel::DeleteRefusal(int row) const {
  if (!IsProjectProgram(row)) return nullptr;
  if (NearestProjectProgramAbove(row) >= 0) return nullptr;
  return GetVariableBeforeProjectProgram(row + 1, Count() - 1) ? kProgramDeleteRefused : nullptr;
}

const char* DesignerModel::UpRefusal(int row) const {
  if (KindAt(row) != kKindGetVariable) return nullptr;
  // After the exchange the row above it is gone: the Program must stand two rows up.
  return NearestProjectProgramAbove(row - 1) >= 0 ? nullptr : kGetVariableUpRefused;
}

const char* DesignerModel::DownRefusal(int row) const {
  if (KindAt(row) != kKindProgram || KindAt(row + 1) != kKindGetVariable) return nullptr;
  return NearestProjectProgramAbove(row) >= 0 ? nullptr : kProgramDownRefused;
}

bool DesignerModel::DropAllowed(int dragged, int target) const {
  if (dragged < 0 || dragged >= Count() || target < 0 || target >= Count()) return false;
  if (target == dragged) return false;
  if (KindAt(dragged) == kKindGetVariable && NearestProjectProgramAbove(target) < 0) {
    return false;
  }
  if (IsProjectProgram(dragged) && target > dragged &&
      NearestProjectProgramAbove(dragged) < 0 &&
      GetVariableBeforeProjectProgram(dragged + 1, target)) {
    return false;
  }
  return true;
}

int DesignerModel::Insert(ConnectorComponent* component, int index) {
  if (component == nullptr) return -1;
  int row = connector_.components().InsertAt(index, component);
  if (row < 0) {
    delete component;
    return -1;
  }
  connector_.SetModified();
  return row;
}

int DesignerModel::Delete(int row, const char** refusal) {
  *refusal = nullptr;
  if (At(row) == nullptr) return -1;
  *refusal = DeleteRefusal(row);
  if (*refusal != nullptr) return -1;
  connector_.components().DeleteElement(connector_.components().GetAt(row));
  connector_.SetModified();
  return std::min(row, Count() - 1);
}

void DesignerModel::Exchange(int upper) {
  ComponentArray& list = connector_.components();
  void* lower = list.GetAt(upper + 1);
  list.Detach(lower);
  if (list.InsertAt(upper, lower) < 0) list.Add(lower);  // the storage only shrank
  connector_.SetModified();
}

int DesignerModel::MoveUp(int row, const char** refusal) {
  *refusal = nullptr;
  if (row <= 0 || row >= Count()) return -1;
  *refusal = UpRefusal(row);
  if (*refusal != nullptr) return -1;
  Exchange(row - 1);
  return row - 1;
}

int DesignerModel::MoveDown(int row, const char** refusal) {
  *refusal = nullptr;
  if (row < 0 || row >= Count() - 1) return -1;
  *refusal = DownRefusal(row);
  if (*refusal != nullptr) return -1;
  Exchange(row);
  return row + 1;
}

int DesignerModel::Drop(int dragged, int target) {
  if (!DropAllowed(dragged, target)) return dragged;
  ComponentArray& list = connector_.components();
  void* component = list.GetAt(dragged);
  list.Detach(component);
  // Detaching never grows the storage, so the insertion has room.
  int row = list.InsertAt(target, component);
  connector_.SetModified();
  return row;
}

DragTarget DesignerModel::TrackDrag(const DragGeometry& geometry) {
  DragTarget target;
  if (geometry.count <= 0) return target;
  bool fits = geometry.count <= geometry.rows_per_page;
  bool inside = geometry.y >= geometry.top_row_y && geometry.y < geometry.client_bottom;
  if (fits || inside) {
    target.row = geometry.hit_row < geometry.count ? geometry.hit_row : -1;
    return target;
  }
  int row;
  if (geometry.y < geometry.top_row_y) {
    target.scroll = -1;
    row = geometry.top_index - 1;
  } else {
    target.scroll = 1;
    row = geometry.top_index + geometry.rows_per_page + 1;
  }
  target.row = std::clamp(row, 0, geometry.count - 1);
  return target;
}

ComponentColumns DesignerModel::Columns(int client_width) {
  int width = std::max(client_width, 0);
  return {width / 3, width * 2 / 3};
}

CloseDecision DesignerModel::Close() const {
  return connector_.IsModified() != 0 ? CloseDecision::kAsk : CloseDecision::kDiscard;
}

std::string DesignerModel::Title(const std::string& caption) const {
  const OptionalText& name = connector_.name();
  std::string shown = name.has_value() && !name->empty() ? *name : kUnnamedConnector;
  return caption + " - [" + shown + "]";
}

}  // namespace dv
