// The data display wizard's page rules.
#include "wizards/data_display/output_pages.h"

#include "common/letters.h"
#include "dvkernel.h"
#include "wizards/data_entry/input_pages.h"

namespace dv {
namespace {

bool g_source_changed = false;

std::string CutName(const std::string& text) {
  return text.substr(0, CutUtf8(text, WizardColumn::kNameMaxBytes));
}

bool QueryExists(void* connection, const std::string& name) {
  DvNumber number = DV_NO_NUMBER;
  return ObjectFind(connection, name.c_str(), kDvCategoryQuery, &number) == 0;
}

}  // namespace

bool OutputSourceChanged() { return g_source_changed; }
void SetOutputSourceChanged(bool changed) { g_source_changed = changed; }

DialogAnswer OutputSourcePageNext(void* connection, OutputSettings& settings,
                                  const OutputSourceChoice& choice,
                                  const std::function<DesignResult(const std::string&)>& design,
                                  bool* stay) {
  *stay = false;
  g_source_changed = false;
  auto take = [&settings](const std::string& chosen, SourceKind kind) {
    std::string name = CutName(chosen);
    // A table and a query of one name are different sources, and so is a new query that
    // was refused or never made: its columns were never listed.
    bool other_kind = settings.source_kind != kSourceNone && settings.source_kind != kind;
    if (other_kind || ToLower(name) != ToLower(settings.source_name)) {
      settings.source_name = name;
      g_source_changed = true;
    }
    settings.source_kind = kind;
    return DialogAnswer::Ok();
  };
  switch (choice.radio) {
    case kSourceTable:
      if (choice.table.empty()) {
        return DialogAnswer::Warning("Vyberte tabulku, ze které budou zobrazeny údaje.",
                                     kOutputTableCombo);
      }
      return take(choice.table, kSourceTable);
    case kSourceQuery:
      if (choice.query.empty()) {
        return DialogAnswer::Warning("Vyberte dotaz, ze kterého budou zobrazeny údaje.",
                                     kOutputQueryCombo);
      }
      return take(choice.query, kSourceQuery);
    case kSourceNewQuery: {
      std::string name = CutName(choice.new_query);
      settings.source_kind = kSourceNewQuery;
      settings.source_name = name;
      if (name.empty()) {
        return DialogAnswer::Warning("Zadejte jméno nového dotazu.", kOutputNewQueryEdit);
      }
      if (QueryExists(connection, name)) {
        return DialogAnswer::Warning(
            "Dotaz se jménem " + name + " už v aplikaci existuje. Zadejte jiné jméno dotazu.",
            kOutputNewQueryEdit);
      }
      if (design(name) == DesignResult::kNotStarted) {
        return DialogAnswer::Error("Nelze spustit Návrháře dotazů.", 0);
      }
      if (!QueryExists(connection, name)) {
        *stay = true;
        return DialogAnswer::Ok();
      }
      settings.source_kind = kSourceQuery;
      g_source_changed = true;
      return DialogAnswer::Ok();
    }
    default:
      return DialogAnswer::Error("Zvolte tabulku, dotaz, nebo vytvoření nového dotazu.", 0);
  }
}

DialogAnswer ListOutputColumns(void* connection, OutputSettings& settings) {
  bool table = settings.source_kind == kSourceTable;
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(connection, settings.source_name.c_str(),
                 table ? kDvCategoryTable : kDvCategoryQuery, &number) != 0) {
    return DialogAnswer::Error(std::string(table ? "Databázová tabulka" : "Dotaz") + " `" +
                                   settings.source_name + "` neexistuje!",
                               0);
  }
  settings.columns.clear();
  if (table) {
    (void)EnumerateWizardColumns(connection, number, &settings.columns);
  } else {
    DvNumber cursor = DV_NO_NUMBER;
    if (QueryCursorOpen(connection, number, &cursor) == 0) {
      (void)EnumerateWizardColumns(connection, cursor, &settings.columns);
      (void)CursorClose(connection, cursor);
    }
  }
  DropDisplayedWithoutColumn(settings.display, settings.columns);
  // The columns shown already stay checked (a kept configuration run again, a return to
  // the same source): Next would otherwise drop them.
  for (WizardColumn& column : settings.columns) {
    for (const FWO_selcol& shown : settings.display) {
      if (shown.name == column.name && shown.type == column.type) column.selected = 1;
    }
  }
  g_source_changed = false;
  return DialogAnswer::Ok();
}

DialogAnswer OutputColumnsPageNext(OutputSettings& settings, const std::vector<bool>& checked) {
  bool query_fields = settings.source_kind == kSourceTable;
  for (size_t i = 0; i < settings.columns.size(); ++i) {
    WizardColumn& column = settings.columns[i];
    bool on = i < checked.size() && checked[i];
    column.selected = on ? 1 : 0;
    SetOutputColumnSelected(settings.display, column, on, query_fields);
  }
  if (settings.display.empty()) {
    return DialogAnswer::Warning("Vyberte aspoň jeden sloupec zdroje dat.", kOutputColumnList);
  }
  return DialogAnswer::Ok();
}

bool OutputColumnHasProperties(const FWO_selcol& column) { return column.HasFormatDialog(); }

bool OutputHasQueryFields(const OutputSettings& settings) {
  for (const FWO_selcol& column : settings.display) {
    if (column.query_field == kQueryFieldOn) return true;
  }
  return false;
}

void ActivateOutputPaging(OutputSettings& settings, bool query_fields) {
  if (query_fields && ModeOfPaging(settings.paging) == PagingMode::kFirst) settings.paging = 0;
}

DialogAnswer OutputPagingPageFinish(OutputSettings& settings, PagingMode mode,
                                    const std::string& page_size, const std::string& first_count,
                                    bool white_background) {
  int paging = 0;
  DialogAnswer read =
      ReadPaging(mode, mode == PagingMode::kPages ? page_size : first_count, &paging);
  if (!read.ok) return read;
  settings.paging = paging;
  settings.white_background = white_background ? 1 : 0;
  return DialogAnswer::Ok();
}

}  // namespace dv
