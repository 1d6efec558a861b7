// The INSERT wizard's page rules.
#include "designer/insert_wizard_state.h"

#include "cgi/connector_text/connector_names.h"
#include "common/letters.h"
#include "common/limits.h"
#include "common/object_category.h"
#include "common/value_kind.h"
#include "designer/connector.h"
#include "designer/designer_limits.h"
#include "designer/presentation.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr char kDuplicateAttribute[] =
    "V tabulce už existuje stejně pojmenovaný atribut.\nZvolte jiný název.";

bool IsNameStart(char c) { return IsIdentifierChar(c) && !(c >= '0' && c <= '9'); }

// A form variable's name that a host parameter can carry whole.
bool IsParameterName(const std::string& name) {
  if (name.empty() || name.size() > kInsertParameterMax || !IsNameStart(name[0])) return false;
  for (char c : name) {
    if (!IsIdentifierChar(c)) return false;
  }
  return true;
}

std::string HostParameter(const std::string& name) { return ":<" + name; }

// The attributes' enumeration reaches its target through this library-wide pointer, set
// around one enumeration (the kernel's callback takes no context).
std::vector<InsertAttribute>* g_collected = nullptr;

int DV_STDCALL CollectTableAttribute(const char* name, uint8_t kind, uint8_t, uint16_t) {
  if (g_collected == nullptr) return 0;
  g_collected->push_back({ToLower(name), "", InsertTypeName(kind)});
  return 1;
}

std::vector<std::string> AttributesOfType(const std::vector<InsertAttribute>& attributes,
                                          const char* type_name) {
  std::vector<std::string> names;
  for (const InsertAttribute& attribute : attributes) {
    if (EqualNoCase(attribute.type_name, type_name)) names.push_back(attribute.name);
  }
  return names;
}

}  // namespace

const char* InsertTypeName(int kind) {
  const char* name =
      kind >= 0 && kind <= 0xFF ? ValueKindName(static_cast<ValueKind>(kind)) : nullptr;
  return name != nullptr ? name : kValueKindNames[0];
}

char InsertQuoteOf(const std::string& type_name) {
  if (type_name == "String" || type_name == "CSString" || type_name == "CSIString" ||
      type_name == "Text") {
    return '"';
  }
  return type_name == "Char" ? '\'' : '\0';
}

size_t FormReferenceLength(const std::string& text, size_t start) {
  if (start + 2 >= text.size() || text[start] != '%' || !IsNameStart(text[start + 1])) return 0;
  size_t end = start + 2;
  while (end < text.size() && IsIdentifierChar(text[end])) ++end;
  return end < text.size() && text[end] == '%' ? end + 1 - start : 0;
}

bool HasBareReference(const std::string& value) {
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\'' || c == '"') {
      // Skip the literal; a doubled quote stays inside it.
      for (++i; i < value.size(); ++i) {
        if (value[i] != c) continue;
        if (i + 1 < value.size() && value[i + 1] == c) {
          ++i;
          continue;
        }
        break;
      }
    } else if (c == '%' && FormReferenceLength(value, i) > 0) {
      return true;
    }
  }
  return false;
}

std::string FormVariableValue(const std::string& name, const std::string& type_name) {
  std::string reference = "%" + name + "%";
  if (type_name.empty()) return reference;
  if (char quote = InsertQuoteOf(type_name); quote != '\0') return quote + reference + quote;
  return IsParameterName(name) ? HostParameter(name) : "'" + reference + "'";
}

std::string RequoteForRow(const std::string& text, const std::string& type_name) {
  size_t length = FormReferenceLength(text);
  if (length == 0) return text;
  if (char quote = InsertQuoteOf(type_name); quote != '\0') return quote + text + quote;
  std::string name = text.substr(1, length - 2);
  return length == text.size() && IsParameterName(name) ? HostParameter(name) : text;
}

void InsertWizardState::Warn(void* owner, const char* text) const {
  Presentation().ShowMessage(owner, text, kCaptionDesignerError, MessageIcon::kWarning);
}

int InsertWizardState::TableIndex(const std::vector<std::string>& tables,
                                  const std::string& name) {
  for (size_t i = 0; i < tables.size(); ++i) {
    if (EqualNoCase(tables[i], name)) return static_cast<int>(i);
  }
  return -1;
}

TablePageResult InsertWizardState::AcceptTable(void* owner,
                                               const std::vector<std::string>& tables,
                                               int selected, bool create_new,
                                               const std::string& typed,
                                               const TableDesigner& designer) {
  if (!create_new) {
    if (selected < 0 || selected >= static_cast<int>(tables.size())) {
      Warn(owner, "Vyberte tabulku, ve které bude příkaz INSERT vytvářet nový záznam.");
      return TablePageResult::kWarning;
    }
    table_ = tables[static_cast<size_t>(selected)];
    return TablePageResult::kAccepted;
  }
  std::string name = typed.substr(0, CutUtf8(typed, kObjectNameMax));
  if (name.find_first_not_of(" \t") == std::string::npos) {
    Warn(owner, "Zadejte jméno nové tabulky.");
    return TablePageResult::kWarning;
  }
  if (selected >= 0 || TableIndex(tables, name) >= 0) {
    Warn(owner, "Jméno nové tabulky je už použito. Zadejte jiné jméno.");
    return TablePageResult::kWarning;
  }
  std::vector<std::string> after = designer ? designer(name) : tables;
  int index = TableIndex(after, name);
  if (index < 0) return TablePageResult::kNotMade;
  table_ = after[static_cast<size_t>(index)];
  return TablePageResult::kAccepted;
}

bool InsertWizardState::LoadAttributes(void* owner) {
  attributes_.clear();
  void* connection = connector_.connection();
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(connection, table_.c_str(), static_cast<int>(ObjectCategory::kTable),
                 &number) != 0) {
    std::string text = "Databázová tabulka `" + table_ + "` neexistuje!";
    Presentation().ShowMessage(owner, text.c_str(), kCaptionDesignerError, MessageIcon::kError);
    return false;
  }
  g_collected = &attributes_;
  (void)AttributesEnumerate(connection, number, CollectTableAttribute);
  g_collected = nullptr;
  return true;
}

bool InsertWizardState::SelectAttributes(void* owner, const std::vector<int>& rows) {
  if (rows.empty()) {
    Warn(owner, "Vyberte atributy, jejichž hodnotu bude příkaz INSERT nastavovat.");
    return false;
  }
  selected_.clear();
  for (int row : rows) {
    if (row < 0 || row >= static_cast<int>(attributes_.size())) continue;
    const InsertAttribute& attribute = attributes_[static_cast<size_t>(row)];
    selected_.push_back({attribute.name.substr(0, CutUtf8(attribute.name, kObjectNameMax)), "",
                         attribute.type_name});
  }
  return true;
}

bool InsertWizardState::CanSetValue(int row, const std::string& text) const {
  // A value of blanks would leave a hole in VALUES.
  return row >= 0 && row < static_cast<int>(selected_.size()) &&
         text.find_first_not_of(" \t") != std::string::npos;
}

bool InsertWizardState::SetValue(void* owner, int row, const std::string& text) {
  if (!CanSetValue(row, text)) return false;
  std::string value = text.substr(0, CutUtf8(text, kInsertValueMax));
  // dvcgi substitutes a citation outside quotes only when the request's value is a plain
  // number, date or time; the wizard writes none, so that every form works.
  if (HasBareReference(value)) {
    Warn(owner,
         "Formulářovou proměnnou vložte do hodnoty v uvozovkách nebo jako parametr :<jméno.");
    return false;
  }
  selected_[static_cast<size_t>(row)].value = std::move(value);
  return true;
}

bool InsertWizardState::CheckValues(void* owner) const {
  for (const InsertAttribute& attribute : selected_) {
    if (attribute.value.empty()) {
      Warn(owner, "Zadejte hodnoty všech atributů.");
      return false;
    }
  }
  return true;
}

std::vector<std::string> InsertWizardState::DateAttributes() const {
  return AttributesOfType(attributes_, "date");
}

std::vector<std::string> InsertWizardState::TimeAttributes() const {
  return AttributesOfType(attributes_, "time");
}

int InsertWizardState::CheckNewAttributeName(void* owner, const std::string& name) const {
  const char* warning = nullptr;
  if (name.empty()) {
    warning = "Název atributu není zadán.";
  } else if (name.size() > static_cast<size_t>(kObjectNameMax)) {
    warning = "Příliš dlouhý název atributu.";
  } else if (name.find('`') != std::string::npos) {
    warning = "Název atributu nesmí obsahovat znak `.";
  } else {
    for (const InsertAttribute& attribute : attributes_) {
      if (EqualNoCase(attribute.name, name)) warning = kDuplicateAttribute;
    }
  }
  if (warning == nullptr) return 1;
  Warn(owner, warning);
  return 0;
}

bool InsertWizardState::TakeAttribute(void* owner, const std::vector<std::string>& existing,
                                      int selection, const std::string& text,
                                      const char* empty_warning, std::optional<std::string>* name,
                                      bool* is_new) {
  *is_new = false;
  if (selection >= 0 && selection < static_cast<int>(existing.size())) {
    *name = existing[static_cast<size_t>(selection)];
    return true;
  }
  if (text.empty()) {
    Warn(owner, empty_warning);
    return false;
  }
  // A typed name of an attribute of that type (the combo's text after Back) is that one.
  for (const std::string& attribute : existing) {
    if (EqualNoCase(attribute, text)) {
      *name = attribute;
      return true;
    }
  }
  *is_new = true;
  *name = text;
  return CheckNewAttributeName(owner, text) != 0;
}

bool InsertWizardState::Finish(void* owner, const ReadBackInput& input, ReadBackField* clear) {
  *clear = ReadBackField::kNone;
  if (!input.read_back) {
    record_name.reset();
    date_attribute.reset();
    time_attribute.reset();
    new_date = new_time = false;
    finished = true;
    return true;
  }
  if (input.record_name.empty()) {
    Warn(owner, "Zadejte pojmenování nově přidaného záznamu.");
    return false;
  }
  record_name = input.record_name;
  if (connector_.IsNewStatementNameValid(record_name->c_str()) == 0) {
    Warn(owner, "Nový SQL příkaz nelze takto pojmenovat.");
    *clear = ReadBackField::kRecordName;
    return false;
  }
  if (!TakeAttribute(owner, DateAttributes(), input.date_selection, input.date_text,
                     "Vyberte atribut typu Date.", &date_attribute, &new_date)) {
    if (new_date) *clear = ReadBackField::kDate;
    return false;
  }
  if (!TakeAttribute(owner, TimeAttributes(), input.time_selection, input.time_text,
                     "Vyberte atribut typu Time.", &time_attribute, &new_time)) {
    if (new_time) *clear = ReadBackField::kTime;
    return false;
  }
  if (EqualNoCase(*date_attribute, *time_attribute)) {
    Warn(owner, kDuplicateAttribute);
    *clear = ReadBackField::kTime;
    return false;
  }
  finished = true;
  return true;
}

}  // namespace dv
