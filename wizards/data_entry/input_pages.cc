// The data entry wizard's page rules.
#include "wizards/data_entry/input_pages.h"

#include <algorithm>

#include "common/letters.h"
#include "common/value_kind.h"
#include "dvkernel.h"
#include "wizards/data_entry/key_column.h"

namespace dv {
namespace {

// Set when InputTablePageNext stores another table, cleared when ListInputColumns has succeeded.
bool g_table_changed = false;

// The column list being filled, for the length of one AttributesEnumerate (its callback has
// no context argument; the wizards run on one thread).
std::vector<WizardColumn>* g_filling = nullptr;

// Types no form field takes: binary, pointers and the like.
bool IsFormlessType(int type) {
  return type == 10 || (type >= 14 && type <= 19) || type == 21 || type == 22;
}

int DV_STDCALL AddInputColumn(const char* name, uint8_t kind, uint8_t, uint16_t length) {
  // A skipped column answers 1 just as a kept one does, so the enumeration goes on to the next
  // column.
  if (IsFormlessType(kind)) return 1;
  auto value_kind = static_cast<ValueKind>(kind);
  // Types without a declared length, such as numbers and dates, keep 0.
  int kept = 0;
  if (value_kind == ValueKind::kChar) {
    kept = 1;
  } else if (value_kind == ValueKind::kString || value_kind == ValueKind::kCSString ||
             value_kind == ValueKind::kCSIString) {
    kept = length;
  }
  g_filling->emplace_back(ToLower(name), kind, kept, kept);
  return 1;
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
  return ToLower(a) == ToLower(b);
}

std::string CutName(const std::string& text) {
  return text.substr(0, CutUtf8(text, WizardColumn::kNameMaxBytes));
}

}  // namespace

bool EnumerateWizardColumns(void* connection, DvNumber table_or_cursor,
                            std::vector<WizardColumn>* columns) {
  // AddInputColumn uses this pointer without a check, so it is set before the enumeration and
  // cleared right after, leaving no pointer to the caller's vector behind. The vector is appended
  // to; a caller that wants a fresh list clears it first.
  g_filling = columns;
  int ok = AttributesEnumerate(connection, table_or_cursor, AddInputColumn);
  g_filling = nullptr;
  return ok != 0;
}

bool InputTableChanged() { return g_table_changed; }
void SetInputTableChanged(bool changed) { g_table_changed = changed; }

DialogAnswer InputTablePageNext(InputSettings& settings, const InputTableChoice& choice,
                                const std::function<bool(const std::string&)>& design,
                                bool* stay) {
  *stay = false;
  g_table_changed = false;
  std::string accepted;
  if (choice.create_new) {
    // Cut before the checks, so the name compared with the list is the very name handed to
    // `design` and stored.
    std::string name = CutName(choice.new_name);
    if (name.empty()) return DialogAnswer::Warning("Zadejte jméno nové tabulky.", kInputNewTableEdit);
    for (const std::string& listed : choice.listed) {
      if (SameNameNoCase(listed, name)) {
        return DialogAnswer::Warning("Jméno nové tabulky je už použito. Zadejte jiné jméno.",
                                     kInputNewTableEdit);
      }
    }
    // Returning here leaves the stored table name and its columns as they were.
    if (!design(name)) {
      *stay = true;
      return DialogAnswer::Ok();
    }
    accepted = name;
  } else {
    if (choice.selected.empty()) {
      return DialogAnswer::Warning("Vyberte tabulku, do které budou ukládány údaje.",
                                   kInputTableCombo);
    }
    accepted = CutName(choice.selected);
  }
  // With "Orders" stored, accepting "ORDERS" changes nothing: the old spelling stays, the mark
  // stays clear, and the columns and fields already chosen are kept.
  if (!SameNameNoCase(accepted, settings.table_name)) {
    settings.table_name = accepted;
    g_table_changed = true;
  }
  return DialogAnswer::Ok();
}

DialogAnswer ListInputColumns(void* connection, InputSettings& settings) {
  // Emptied before the lookup: after an error the column list is empty, while the fields and the
  // mark stay, so the page can list again.
  settings.columns.clear();
  DvNumber table = DV_NO_NUMBER;
  std::string missing = "Databázová tabulka `" + settings.table_name + "` neexistuje!";
  if (ObjectFind(connection, settings.table_name.c_str(), kDvCategoryTable, &table) != 0) {
    return DialogAnswer::Error(missing, 0);
  }
  if (!EnumerateWizardColumns(connection, table, &settings.columns)) {
    return DialogAnswer::Error(missing, 0);
  }
  // Must follow the enumeration, since fields are kept or dropped by comparison with the new
  // column list.
  DropFieldsWithoutColumn(settings.fields, settings.columns);
  g_table_changed = false;
  return DialogAnswer::Ok();
}

DialogAnswer InputColumnsPageNext(InputSettings& settings, const std::vector<bool>& checked) {
  for (size_t i = 0; i < settings.columns.size(); ++i) {
    WizardColumn& column = settings.columns[i];
    // Columns beyond the end of `checked` count as unchecked: with five columns and three flags,
    // the last two are deselected.
    bool on = i < checked.size() && checked[i];
    column.selected = on ? 1 : 0;
    SetFieldSelected(settings.fields, column, on);
  }
  // By now the flags and fields have been updated, so a refusal leaves the settings showing the
  // empty choice.
  if (settings.fields.empty()) {
    return DialogAnswer::Warning("Vyberte aspoň jeden sloupec tabulky.", kInputColumnList);
  }
  return DialogAnswer::Ok();
}

FieldOrderButtons FieldOrderButtonsFor(int focused, int count) {
  FieldOrderButtons buttons;
  // Also covers an empty list, where no index is valid; all three buttons then stay off.
  if (focused < 0 || focused >= count) return buttons;
  // With three rows, row 0 can only go down, row 2 only up, and row 1 both ways.
  buttons.up = focused > 0;
  buttons.down = focused < count - 1;
  buttons.properties = true;
  return buttons;
}

int SwapFieldRows(FormFieldList& fields, int index, int step) {
  int other = index + step;
  int count = static_cast<int>(fields.size());
  // Both positions are checked before the swap, so the first row moved up or the last moved down
  // stays where it is.
  if (index < 0 || index >= count || other < 0 || other >= count) return index;
  std::swap(fields[index], fields[other]);
  return other;
}

int DropFieldRow(FormFieldList& fields, int from, int target) {
  int count = static_cast<int>(fields.size());
  if (from < 0 || from >= count || target < 0) return from;
  if (target >= count) target = count - 1;  // after the last row counts as the last row
  if (target == from) return from;
  // Taking the row out first makes `target` an index in the shortened list, which is also where
  // the row ends up. In A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C. The
  // last position equals end() by then, which insert accepts.
  FWI_selcol moved = std::move(fields[from]);
  fields.erase(fields.begin() + from);
  fields.insert(fields.begin() + target, std::move(moved));
  return target;
}

void InputLayoutPageNext(InputSettings& settings, bool line_breaks, const std::string& title) {
  settings.layout = line_breaks ? 0 : 1;
  settings.title = title;
}

DialogAnswer InputKeyColumnPageFinish(void* connection, InputSettings& settings,
                                      const InputKeyChoice& choice) {
  settings.another_record = choice.another_record ? 1 : 0;
  // Cleared before anything can fail. A refusal may leave an earlier key column and sequence
  // stored, but the template uses them only with this flag set.
  settings.show_inserted = 0;
  if (choice.combo_enabled) {
    std::string column = CutName(choice.key_column);
    std::string sequence;
    // The result goes to a local first, so a column that is refused does not overwrite the stored
    // pair.
    DialogAnswer found = FindKeySequence(connection, settings.table_name, column, &sequence);
    if (!found.ok) return found;
    settings.key_column = column;
    settings.sequence_name = sequence;
    settings.show_inserted = 1;
  } else if (choice.new_key_enabled && choice.new_key_checked) {
    std::string column, sequence;
    // Unlike the branch above, this alters the database: the column and its sequence exist as soon
    // as it succeeds.
    DialogAnswer made = CreateKeyColumn(connection, settings.table_name, &column, &sequence);
    if (!made.ok) return made;
    settings.key_column = column;
    settings.sequence_name = sequence;
    settings.show_inserted = 1;
  }
  return DialogAnswer::Ok();
}

}  // namespace dv
