// FWI_selcol: the form field, its copies, its stream layout and its list texts.
#include "wizards/data_entry/fwi_selcol.h"

#include <new>

#include "common/letters.h"
#include "common/value_kind.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/element_names.h"
#include "wizards/data_entry/input_mask.h"

namespace dv {
namespace {

constexpr const char* kKindNames[kElementKindCount] = {
    "editační řádek", "combo", "seznam", "skupina přepínačů", "označovací čtverec",
};

// The smallest stored controlvalue: version, two empty strings, selected.
constexpr size_t kMinStoredValueBytes = 4 + 1 + 1 + 4;

std::string Cut(std::string text, size_t max_bytes) {
  text.resize(CutUtf8(text, max_bytes));
  return text;
}

}  // namespace

const char* ElementKindName(int kind) {
  return kind >= 0 && kind < kElementKindCount ? kKindNames[kind] : "";
}

FWI_selcol::FWI_selcol(const WizardColumn& column) : WizardColumn(column) {
  selected = 0;
  label = column.name;
  element_name = MakeElementIdentifier(column.name);
  if (type == static_cast<int>(ValueKind::kBoolean)) {
    element_kind = kElementCheckBox;
    checked_value = "TRUE";
    unchecked_value = "FALSE";
  }
}

FWI_selcol::FWI_selcol(const FWI_selcol& other) : WizardColumn(other) { Assign(other); }

FWI_selcol& FWI_selcol::operator=(const FWI_selcol& other) {
  if (this != &other) Assign(other);
  return *this;
}

void FWI_selcol::Assign(const FWI_selcol& other) {
  if (this == &other) return;
  WizardColumn::operator=(other);
  password = other.password;
  required = other.required;
  checked = other.checked;
  condition = other.condition;
  error_message = other.error_message;
  default_value = other.default_value;
  element_name = other.element_name;
  element_kind = other.element_kind;
  label = other.label;
  checked_value = other.checked_value;
  unchecked_value = other.unchecked_value;
  possible_values = CopyControlValues(other.possible_values);
  mask_index = other.mask_index;
}

void FWI_selcol::Clear() {
  password = required = checked = 0;
  element_kind = kElementEdit;
  condition.clear();
  error_message.clear();
  default_value.clear();
  label.clear();
  checked_value.clear();
  unchecked_value.clear();
  element_name = MakeElementIdentifier(name);
  mask_index = -1;
  possible_values.clear();
}

void FWI_selcol::Save(ConfigWriter& out) const {
  SaveColumnPart(out, kVersion);
  out.WriteInt(kVersion);
  out.WriteInt(password);
  out.WriteInt(required);
  out.WriteInt(checked);
  out.WriteString(condition);
  out.WriteString(error_message);
  out.WriteString(default_value);
  out.WriteInt(element_kind);
  out.WriteString(label);
  out.WriteString(checked_value);
  out.WriteString(unchecked_value);
  out.WriteInt(static_cast<int32_t>(possible_values.size()));
  for (const auto& value : possible_values) value->Save(out);
  out.WriteInt(mask_index);
  out.WriteString(element_name);
}

bool FWI_selcol::Load(ConfigReader& in) {
  Clear();
  int32_t outer = 0;
  int32_t version = 0;
  if (!LoadColumnPart(in, kVersion, &outer)) return false;
  if (!in.ReadInt(&version) || version < 1 || version > kVersion) return false;
  int32_t flags[3];
  for (int32_t& flag : flags) {
    if (!in.ReadInt(&flag)) return false;
  }
  password = flags[0] != 0;
  required = flags[1] != 0;
  checked = flags[2] != 0;
  int32_t kind = 0;
  if (!in.ReadString(&condition) || !in.ReadString(&error_message) ||
      !in.ReadString(&default_value) || !in.ReadInt(&kind) || kind < 0 ||
      kind >= kElementKindCount) {
    return false;
  }
  element_kind = kind;
  size_t count = 0;
  if (!in.ReadString(&label) || !in.ReadString(&checked_value) ||
      !in.ReadString(&unchecked_value) || !in.ReadCount(kMinStoredValueBytes, &count)) {
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    auto value = std::unique_ptr<controlvalue>(new (std::nothrow) controlvalue());
    if (!value || !value->Load(in)) return false;
    possible_values.push_back(std::move(value));
  }
  int32_t mask = 0;
  if (!in.ReadInt(&mask) || mask < -1 || mask >= kInputMaskCount) return false;
  mask_index = mask;
  if (version >= 2) {
    if (!in.ReadString(&element_name, kElementNameMaxBytes)) return false;
    if (!IsElementIdentifier(element_name)) element_name = MakeElementIdentifier(element_name);
  } else {
    element_name = MakeElementIdentifier(name);
  }
  return true;
}

int FWI_selcol::ValueClass() const { return GetColumnTypeClass(type); }

void FWI_selcol::WriteElementKind(std::string& out) const {
  switch (element_kind) {
    case kElementCombo:
    case kElementList:
      out += "SELECT";
      break;
    case kElementRadio:
      out += possible_values.size() == 1 ? "SINGLE_VALUE_RADIO" : "RADIO";
      break;
    case kElementCheckBox:
      out += "SINGLE_VALUE_CHECKBOX";
      break;
    default:
      out += "TEXT";
      break;
  }
}

void FWI_selcol::WriteValueExpression(std::string& out) const {
  if (type == static_cast<int>(ValueKind::kBoolean)) {
    out += "thisform." + element_name + ".checked";
  } else if (IsStringType(type)) {
    out += "thisform." + element_name + ".value";
  } else {
    out += "_tmp_" + element_name;
  }
}

bool FWI_selcol::AddThisBinding(JsBindingArray& bindings) const {
  std::string expression;
  WriteValueExpression(expression);
  auto* binding = new JsNameBinding("this", expression.c_str(), nullptr, ValueClass());
  if (binding == nullptr || binding->name() == nullptr || binding->direct_text() == nullptr) {
    delete binding;
    return false;
  }
  if (bindings.Add(binding) < 0) {
    delete binding;
    return false;
  }
  return true;
}

FieldProperties FWI_selcol::DescribeProperties() const {
  FieldProperties row;
  if (required) row.properties += "+ ";
  if (!default_value.empty()) row.properties += "def=" + default_value + " ";
  if (IsStringType(type)) {
    if (max_length != 0) row.properties += "maxlen=" + std::to_string(max_length) + " ";
    if (password) row.properties += "password ";
  }
  if (element_kind != kElementEdit) {
    row.condition = ElementKindName(element_kind);
  } else if (IsLongStringType(type) && GetInputMask(mask_index) != nullptr) {
    row.condition = Cut("Maska: " + GetInputMask(mask_index)->name(), kPropertyColumnMaxBytes);
  } else if (IsCheckableType(type)) {
    row.condition = Cut(condition, kPropertyColumnMaxBytes);
  } else {
    row.condition = "-- nelze zadat --";
  }
  return row;
}

}  // namespace dv
