// Dialogs "Parametry DVC konektoru" and "Vzorové hodnoty vstupních proměnných": thin layers
// over ConnectorParametersDialog and SampleValuesDialog, with in-place edits of one cell.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/component_help_topics.h"
#include "designer/connector.h"
#include "designer/connector_parameters_dialog.h"
#include "designer/library_state.h"
#include "designer/process_heap.h"
#include "designer/ui/choice_controls.h"
#include "designer/ui/component_dialog_ids.h"
#include "designer/ui/component_windows.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/in_place_edit.h"
#include "designer/ui/list_view.h"
#include "designer/ui/window_text.h"
#include "dvprezen_services.h"
#include "platform/wide_text.h"

namespace dv::ui {
namespace {

// FillObjectCombo: WWW objects of the application.
constexpr int kWwwCategory = 18;
constexpr int kAllKinds = 7;
// The count column's width, and the in-place field's height (pixels).
constexpr int kCountColumnWidth = 50;
constexpr int kNarrowCountWidth = 40;
constexpr int kCellEditHeight = 20;

HINSTANCE Instance() { return static_cast<HINSTANCE>(Library().instance); }

std::string DoubleNulOf(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  return list + '\0';
}

void AddColumn(HWND list, int index, const wchar_t* title, int width) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(title);
  column.cx = width;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void InsertRow(HWND list, int row, const std::string& first, const std::string& second) {
  std::wstring wide = platform::Utf8ToWide(first);
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = wide.data();
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  SetListCellText(list, row, 1, second);
}

int ColumnWidth(HWND list, int column) {
  return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void SelectRow(HWND list, int row) {
  LVITEMW item = {};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The cell right of the first column of `row`; when the client is narrower than the first
// column, the last `narrow` pixels of the client (or the given share of it).
RECT CellOf(HWND list, int row, int narrow_left, int narrow_width) {
  RECT bounds = {};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
  RECT client;
  GetClientRect(list, &client);
  int first = ColumnWidth(list, 0);
  RECT cell = bounds;
  if (client.right < first) {
    cell.left = bounds.left + narrow_left;
    cell.right = cell.left + narrow_width;
  } else {
    cell.left = bounds.left + first;
    cell.right = cell.left + ColumnWidth(list, 1);
  }
  cell.bottom = cell.top + kCellEditHeight;
  return cell;
}

// ---- Dialog 101 ----

LRESULT CALLBACK RequiredValueListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  return InPlaceListMessage(list, message, wparam, lparam);
}
LRESULT CALLBACK RequiredCountEditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  return InPlaceEditMessage(edit, message, wparam, lparam);
}

struct ParametersState {
  Connector* connector;
  std::unique_ptr<ConnectorParametersDialog> model;
  char* programs = nullptr;  // null when the list could not be had
  HWND edit = nullptr;
};

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void FillRequiredRows(HWND dialog, const ConnectorParametersDialog& model) {
  HWND list = Item(dialog, IDC_PARAM_REQUIRED);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  int row = 0;
  for (const ConnectorParametersDialog::Row& entry : model.rows()) {
    InsertRow(list, row++, entry.name, std::to_string(entry.count));
  }
  RECT client;
  GetClientRect(list, &client);
  // Rows that do not fit bring a scroll bar: the first column gives way to it.
  int per_page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  int first = client.right - kCountColumnWidth;
  if (row > per_page) first -= GetSystemMetrics(SM_CXVSCROLL);
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, first);
  EnableWindow(Item(dialog, IDC_PARAM_DELETE), SelectedListRow(list) >= 0);
}

void UpdateAddRequiredValueButton(HWND dialog, ConnectorParametersDialog& model) {
  model.name_text = WindowText(Item(dialog, IDC_PARAM_NAME));
  model.count_text = WindowText(Item(dialog, IDC_PARAM_COUNT));
  EnableWindow(Item(dialog, IDC_PARAM_ADD), model.AddEnabled());
}

void FocusCount(HWND dialog) {
  HWND count = Item(dialog, IDC_PARAM_COUNT);
  SetFocus(count);
  SendMessageW(count, EM_SETSEL, 0, -1);
}

void ShowOffered(HWND dialog, ConnectorParametersDialog& model) {
  FillCombo(Item(dialog, IDC_PARAM_NAME), model.offered());
  SetWindowTextUtf8(Item(dialog, IDC_PARAM_NAME), model.name_text);
  SetWindowTextUtf8(Item(dialog, IDC_PARAM_COUNT), model.count_text);
}

void AddRequiredValue(HWND dialog, ParametersState& state) {
  ConnectorParametersDialog& model = *state.model;
  UpdateAddRequiredValueButton(dialog, model);
  if (!model.Add()) return;
  ShowOffered(dialog, model);
  FillRequiredRows(dialog, model);
  UpdateAddRequiredValueButton(dialog, model);
  if (model.NothingOffered()) {
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    SetFocus(Item(dialog, IDC_PARAM_REQUIRED));
  } else {
    FocusCount(dialog);
  }
}

void ShowSelectedRequiredValue(HWND dialog, ParametersState& state, int row) {
  ConnectorParametersDialog& model = *state.model;
  if (!model.DeleteRow(row)) return;
  ShowOffered(dialog, model);
  SendMessageW(Item(dialog, IDC_PARAM_NAME), CB_SETCURSEL,
               static_cast<WPARAM>(model.offered().selected()), 0);
  FillRequiredRows(dialog, model);
  UpdateAddRequiredValueButton(dialog, model);
  FocusCount(dialog);
  SendMessageW(dialog, DM_SETDEFID, IDC_PARAM_ADD, 0);
}

void BeginRequiredCountEdit(HWND dialog, ParametersState& state, int row) {
  HWND list = Item(dialog, IDC_PARAM_REQUIRED);
  RECT client;
  GetClientRect(list, &client);
  RECT cell = CellOf(list, row, client.right - kNarrowCountWidth, kNarrowCountWidth);
  BeginInPlaceEdit(state.edit, row, cell, ListCellText(list, row, 1));
}

void InitConnectorParametersDialog(HWND dialog, ParametersState& state) {
  Connector& connector = *state.connector;
  HWND templates = Item(dialog, IDC_PARAM_TEMPLATE);
  FillObjectCombo(connector.connection(), kWwwCategory, templates, 1, kAllKinds, nullptr);
  std::string objects = DoubleNulOf(ComboEntries(templates));
  state.model = std::make_unique<ConnectorParametersDialog>(connector, objects.c_str(),
                                                            state.programs);
  ConnectorParametersDialog& model = *state.model;
  FillCombo(templates, model.templates());
  if (!model.template_enabled()) {
    EnableWindow(templates, FALSE);
    EnableWindow(Item(dialog, IDC_PARAM_TEMPLATE_LABEL), FALSE);
  }
  FillCombo(Item(dialog, IDC_PARAM_ERROR_TEMPLATE), model.error_templates());
  FillCombo(Item(dialog, IDC_PARAM_PROGRAM), model.programs());

  HWND list = Item(dialog, IDC_PARAM_REQUIRED);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  RECT client;
  GetClientRect(list, &client);
  AddColumn(list, 0, L"  název proměnné", client.right - kCountColumnWidth);
  AddColumn(list, 1, L"počet", kCountColumnWidth);
  FillRequiredRows(dialog, model);
  InPlaceEditHooks hooks;
  hooks.begin = [dialog, &state](int row) { BeginRequiredCountEdit(dialog, state, row); };
  hooks.remove = [dialog, &state](int row) { ShowSelectedRequiredValue(dialog, state, row); };
  hooks.commit = [dialog, &state](int row, const std::string& text) {
    if (state.model->EditCount(row, text)) FillRequiredRows(dialog, *state.model);
    SelectRow(Item(dialog, IDC_PARAM_REQUIRED), row);
  };
  state.edit = AttachInPlaceEdit(list, IDC_PARAM_COUNT_EDIT, kRequiredCountFieldMax - 1, hooks,
                                 RequiredValueListProc, RequiredCountEditProc);

  ShowOffered(dialog, model);
  SendDlgItemMessageW(dialog, IDC_PARAM_COUNT, EM_LIMITTEXT, kRequiredCountFieldMax, 0);
  UpdateAddRequiredValueButton(dialog, model);
}

void StoreParameters(HWND dialog, ParametersState& state) {
  ConnectorParametersDialog& model = *state.model;
  if (model.template_enabled()) model.templates().Select(ComboSelection(Item(dialog, IDC_PARAM_TEMPLATE)));
  model.error_templates().Select(ComboSelection(Item(dialog, IDC_PARAM_ERROR_TEMPLATE)));
  model.programs().Select(ComboSelection(Item(dialog, IDC_PARAM_PROGRAM)));
  model.Apply(*state.connector);
}

INT_PTR CALLBACK ConnectorParametersDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  auto* state = DialogParameter<ParametersState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      InitConnectorParametersDialog(dialog, *state);
      // Without the program list the dialog cannot offer RunProgram: it ends at once.
      if (state->programs == nullptr) EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_PARAM_NAME:
          if (HIWORD(wparam) == CBN_SELCHANGE) {
            ConnectorParametersDialog& model = *state->model;
            model.count_text = WindowText(Item(dialog, IDC_PARAM_COUNT));
            model.SelectOffered(ComboSelection(Item(dialog, IDC_PARAM_NAME)));
            SetWindowTextUtf8(Item(dialog, IDC_PARAM_COUNT), model.count_text);
            // The combo box shows the new selection only after this notification.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PARAM_NAME, CBN_EDITCHANGE),
                         reinterpret_cast<LPARAM>(Item(dialog, IDC_PARAM_NAME)));
            FocusCount(dialog);
            SendMessageW(dialog, DM_SETDEFID, IDC_PARAM_ADD, 0);
          } else if (HIWORD(wparam) == CBN_EDITCHANGE) {
            UpdateAddRequiredValueButton(dialog, *state->model);
          }
          return TRUE;
        case IDC_PARAM_COUNT:
          if (HIWORD(wparam) == EN_CHANGE) UpdateAddRequiredValueButton(dialog, *state->model);
          return TRUE;
        case IDC_PARAM_ADD:
          AddRequiredValue(dialog, *state);
          return TRUE;
        case IDC_PARAM_DELETE:
          ShowSelectedRequiredValue(dialog, *state, SelectedListRow(Item(dialog, IDC_PARAM_REQUIRED)));
          return TRUE;
        case IDOK:
          StoreParameters(dialog, *state);
          EndDialog(dialog, IDOK);
          return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpConnectorParameters) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == IDC_PARAM_REQUIRED && header->code == LVN_ITEMCHANGED) {
        EnableWindow(Item(dialog, IDC_PARAM_DELETE),
                     SelectedListRow(Item(dialog, IDC_PARAM_REQUIRED)) >= 0);
      }
      return FALSE;
    }
    case WM_HELP:
      return ShowControlHelp(kConnectorParametersTopics, lparam);
    case WM_CONTEXTMENU:
      return ShowContextHelp(kConnectorParametersTopics, wparam);
  }
  return FALSE;
}

// ---- Dialog 135 ----

LRESULT CALLBACK SampleValueListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  return InPlaceListMessage(list, message, wparam, lparam);
}
LRESULT CALLBACK SampleValueEditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  return InPlaceEditMessage(edit, message, wparam, lparam);
}

struct SampleState {
  SampleValuesDialog model;
  SampleValueArray* values;
  HWND edit = nullptr;
};

void FillSampleRows(HWND list, const SampleValuesDialog& model) {
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  int row = 0;
  for (const SampleValuesDialog::Row& entry : model.rows()) InsertRow(list, row++, entry.name, entry.value);
}

void BeginSampleValueEdit(HWND list, SampleState& state, int row) {
  RECT client;
  GetClientRect(list, &client);
  RECT cell = CellOf(list, row, client.right / 3, client.right * 2 / 3);
  BeginInPlaceEdit(state.edit, row, cell, state.model.rows()[static_cast<size_t>(row)].value);
}

void InitSampleValueList(HWND dialog, SampleState& state) {
  HWND list = Item(dialog, IDC_SAMPLE_LIST);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  RECT client;
  GetClientRect(list, &client);
  AddColumn(list, 0, L"  název", client.right / 3);
  AddColumn(list, 1, L"vzorová hodnota", client.right - client.right / 3);
  FillSampleRows(list, state.model);
  SelectRow(list, 0);
  InPlaceEditHooks hooks;
  hooks.begin = [list, &state](int row) { BeginSampleValueEdit(list, state, row); };
  hooks.commit = [list, &state](int row, const std::string& text) {
    if (state.model.EditValue(row, text)) SetListCellText(list, row, 1, text);
  };
  state.edit = AttachInPlaceEdit(list, IDC_SAMPLE_EDIT, kSampleValueFieldMax, hooks,
                                 SampleValueListProc, SampleValueEditProc);
}

INT_PTR CALLBACK SampleValuesDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = DialogParameter<SampleState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      InitSampleValueList(dialog, *state);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        state->model.Apply(*state->values);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpSampleValues) ? TRUE : FALSE;
    case WM_HELP:
      return ShowControlHelp(kSampleValuesTopics, lparam);
    case WM_CONTEXTMENU:
      return ShowContextHelp(kSampleValuesTopics, wparam);
  }
  return FALSE;
}

}  // namespace

bool RunConnectorParametersDialog(HWND owner, Connector& connector) {
  ParametersState state{&connector, nullptr, connector.GetApplicationPrograms(owner)};
  INT_PTR end = DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_CONNECTOR_PARAMETERS), owner,
                                ConnectorParametersDialogProc, reinterpret_cast<LPARAM>(&state));
  ProcessHeapFree(state.programs);
  return end == IDOK;
}

bool RunSampleValuesDialog(HWND owner, SampleValueArray& values) {
  SampleState state{SampleValuesDialog(values), &values};
  return DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_SAMPLE_VALUES), owner,
                         SampleValuesDialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

}  // namespace dv::ui
