// The catalogue's tree (subclassed): double-click and the three popup menus of groups,
// wizards and kept configurations, with renaming (dialog 177) and deleting configurations.
#include <windows.h>

#include <commctrl.h>

#include <new>

#include "designer/library_state.h"
#include "designer/presentation.h"
#include "designer/ui/message_box.h"
#include "designer/ui/window_text.h"
#include "platform/wide_text.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/ui/catalog_tree.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/form_wizard_ids.h"

namespace dv::ui {
namespace {

constexpr int kRenameLimit = 31;

// What the subclassed tree keeps.
struct TreeState {
  WNDPROC former = nullptr;
  HMENU group_menu = nullptr;
  HMENU wizard_menu = nullptr;
  HMENU saved_menu = nullptr;
  HBITMAP delete_mark = nullptr;
  WizardCatalog* catalog = nullptr;
  SavedConfigurationArray* configurations = nullptr;
};

void AppendItem(HMENU menu, UINT command, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text);
  AppendMenuW(menu, MF_STRING, command, wide.c_str());
}

HMENU MakeMenu(std::initializer_list<std::pair<UINT, const char*>> items) {
  HMENU menu = CreatePopupMenu();
  for (const auto& [command, text] : items) AppendItem(menu, command, text);
  SetMenuDefaultItem(menu, items.begin()->first, FALSE);
  return menu;
}

CatalogNode* NodeOf(HWND tree, HTREEITEM item) {
  TVITEMW data = {};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (item == nullptr || !TreeView_GetItem(tree, &data)) return nullptr;
  return reinterpret_cast<CatalogNode*>(data.lParam);
}

struct RenameRecord {
  SavedConfigurationArray* configurations;
  SavedConfigurationItem* node;
};

INT_PTR CALLBACK RenameConfigurationDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  auto* record = reinterpret_cast<RenameRecord*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (record == nullptr) return FALSE;
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(dialog, IDC_RENAME_NAME, EM_LIMITTEXT, kRenameLimit, 0);
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_RENAME_NAME), record->node->title());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        std::string name = WindowText(GetDlgItem(dialog, IDC_RENAME_NAME));
        switch (RenameConfiguration(*record->configurations, *record->node, name.c_str())) {
          case RenameResult::kEmpty:
            ShowMessageBox(dialog, "Zadejte nové jméno vybrané konfigurace.", kCaptionError,
                           MB_OK | MB_ICONWARNING);
            return TRUE;
          case RenameResult::kTaken:
            ShowMessageBox(dialog, "Konfigurace tohoto jména už existuje. Zadejte jiné jméno.",
                           kCaptionError, MB_OK | MB_ICONWARNING);
            return TRUE;
          case RenameResult::kRenamed:
            EndDialog(dialog, IDOK);
            return TRUE;
        }
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void PressFinish(HWND tree) {
  PropSheet_PressButton(GetParent(GetParent(tree)), PSBTN_FINISH);
}

void RunCommand(HWND tree, TreeState& state, HTREEITEM item, UINT command) {
  CatalogNode* node = NodeOf(tree, item);
  if (node == nullptr) return;
  switch (command) {
    case IDM_CATALOG_RUN:
      PressFinish(tree);
      break;
    case IDM_CATALOG_TOGGLE:
      TreeView_Expand(tree, item, TVE_TOGGLE);
      break;
    case IDM_CATALOG_RENAME: {
      auto* saved = static_cast<SavedConfigurationItem*>(node);
      if (RunRenameConfigurationDialog(tree, *state.configurations, *saved)) {
        std::wstring title = platform::Utf8ToWide(saved->title());
        TVITEMW data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = title.data();
        TreeView_SetItem(tree, &data);
      }
      break;
    }
    case IDM_CATALOG_DELETE:
      if (ShowMessageBox(tree, "Skutečně smazat vybranou konfiguraci?", kCaptionWizardQuestion,
                         MB_YESNO | MB_ICONQUESTION) == IDYES) {
        DeleteConfiguration(*state.catalog, *state.configurations,
                            static_cast<SavedConfigurationItem*>(node));
        TreeView_DeleteItem(tree, item);
      }
      break;
  }
}

LRESULT CALLBACK CatalogTreeProc(HWND tree, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = reinterpret_cast<TreeState*>(GetWindowLongPtrW(tree, GWLP_USERDATA));
  WNDPROC former = state->former;
  switch (message) {
    case WM_RBUTTONDOWN: {
      TVHITTESTINFO hit = {};
      hit.pt = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      HTREEITEM item = TreeView_HitTest(tree, &hit);
      CatalogNode* node = NodeOf(tree, item);
      if (node == nullptr) return 0;
      TreeView_SelectItem(tree, item);
      HMENU menu = node->kind() == kCatalogGroup    ? state->group_menu
                   : node->kind() == kCatalogSaved ? state->saved_menu
                                                   : state->wizard_menu;
      POINT at = hit.pt;
      ClientToScreen(tree, &at);
      UINT command = static_cast<UINT>(TrackPopupMenu(
          menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x, at.y, 0, tree, nullptr));
      if (command != 0) RunCommand(tree, *state, item, command);
      return 0;
    }
    case WM_NCDESTROY: {
      SetWindowLongPtrW(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(former));
      SetWindowLongPtrW(tree, GWLP_USERDATA, 0);
      DestroyMenu(state->group_menu);
      DestroyMenu(state->wizard_menu);
      DestroyMenu(state->saved_menu);
      if (state->delete_mark != nullptr) DeleteObject(state->delete_mark);
      delete state;
      return CallWindowProcW(former, tree, message, wparam, lparam);
    }
  }
  return CallWindowProcW(former, tree, message, wparam, lparam);
}

}  // namespace

bool RunRenameConfigurationDialog(HWND owner, SavedConfigurationArray& configurations,
                                  SavedConfigurationItem& node) {
  RenameRecord record = {&configurations, &node};
  return DialogBoxParamW(static_cast<HINSTANCE>(Library().instance),
                         MAKEINTRESOURCEW(IDD_RENAME_CONFIGURATION), owner,
                         RenameConfigurationDialogProc, reinterpret_cast<LPARAM>(&record)) == IDOK;
}

bool SubclassCatalogTree(HWND tree, WizardCatalog& catalog,
                         SavedConfigurationArray& configurations) {
  auto* state = new (std::nothrow) TreeState;
  if (state == nullptr) return false;
  state->catalog = &catalog;
  state->configurations = &configurations;
  state->group_menu = MakeMenu({{IDM_CATALOG_TOGGLE, "&Rozvinout/sbalit"}});
  state->wizard_menu = MakeMenu({{IDM_CATALOG_RUN, "&Spustit"}});
  state->saved_menu = MakeMenu({{IDM_CATALOG_RUN, "&Spustit"},
                                {IDM_CATALOG_RENAME, "&Přejmenovat..."},
                                {IDM_CATALOG_DELETE, "&Odstranit"}});
  state->delete_mark = static_cast<HBITMAP>(
      LoadImageW(static_cast<HINSTANCE>(Library().instance), MAKEINTRESOURCEW(IDB_DELETE_MARK),
                 IMAGE_BITMAP, 0, 0, 0));
  if (state->delete_mark != nullptr) {
    SetMenuItemBitmaps(state->saved_menu, IDM_CATALOG_DELETE, MF_BYCOMMAND, state->delete_mark,
                       state->delete_mark);
  }
  SetWindowLongPtrW(tree, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  state->former = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CatalogTreeProc)));
  return true;
}

}  // namespace dv::ui
