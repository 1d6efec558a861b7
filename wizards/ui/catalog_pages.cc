// The catalogue sheet: the introduction page with the wizard versions dialog, and the tree
// of wizard kinds and kept configurations, over the catalogue model.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "designer/library_state.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/message_box.h"
#include "designer/ui/property_sheet_page.h"
#include "designer/ui/window_text.h"
#include "platform/wide_text.h"
#include "wizards/framework/wizard_catalog.h"
#include "wizards/framework/wizard_sheets.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/ui/catalog_tree.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/form_wizard_ids.h"
#include "wizards/ui/form_wizard_windows.h"
#include "wizards/ui/wizard_sheet.h"

namespace dv::ui {
namespace {

constexpr int kImageGroup = 0;
constexpr int kImageItem = 1;
constexpr int kImageWidth = 16;

// What both pages share with the sheet's caller.
struct CatalogSheet {
  WizardCatalog* catalog = nullptr;
  SavedConfigurationArray* configurations = nullptr;
  CatalogNode* chosen = nullptr;
  HIMAGELIST images = nullptr;
};

HINSTANCE Instance() {
  return static_cast<HINSTANCE>(Library().instance);
}

void ShowCaptionWarning(HWND owner, const char* text) {
  ShowMessageBox(owner, text, kCaptionFormWizardError, MB_OK | MB_ICONWARNING);
}

INT_PTR CALLBACK WizardVersionsDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                          LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = GetDlgItem(dialog, IDC_VERSIONS_LIST);
      LVCOLUMNW column = {};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      std::wstring name = platform::Utf8ToWide("název wizarda");
      column.pszText = name.data();
      column.cx = 110;
      ListView_InsertColumn(list, 0, &column);
      std::wstring version = platform::Utf8ToWide("verze wizarda");
      column.pszText = version.data();
      column.cx = 270;
      ListView_InsertColumn(list, 1, &column);
      char texts[4][96];
      std::snprintf(texts[0], sizeof texts[0], "%lu (controlvalue:%lu FWI_col:%lu FWI_selcol:%lu)",
                    1ul, 1ul, 1ul, 2ul);
      std::snprintf(texts[1], sizeof texts[1], "%lu", 1ul);
      std::snprintf(texts[2], sizeof texts[2], "%lu (FWO_col:%lu FWO_selcol:%lu)", 1ul, 1ul, 1ul);
      std::snprintf(texts[3], sizeof texts[3], "%lu", 1ul);
      const char* names[4] = {"FW_Input", "FW_Email", "FW_Output", "FW_Anketa"};
      for (int row = 0; row < 4; ++row) {
        std::wstring wide_name = platform::Utf8ToWide(names[row]);
        std::wstring wide_version = platform::Utf8ToWide(texts[row]);
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = wide_name.data();
        ListView_InsertItem(list, &item);
        ListView_SetItemText(list, row, 1, wide_version.data());
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK WizardIntroPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_INTRO_VERSIONS) {
        DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_WIZARD_VERSIONS), page,
                        WizardVersionsDialogProc, 0);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->code == PSN_SETACTIVE) {
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_NEXT);
        SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      if (header->code == PSN_HELP) {
        ShowHelpTopic(kHelpWizardIntro);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// Fills the tree from the catalogue list; every item carries its node.
void FillTree(HWND tree, const WizardCatalog& catalog) {
  std::vector<HTREEITEM> parents = {TVI_ROOT};
  HTREEITEM last = TVI_ROOT;
  for (size_t i = 0; i < catalog.nodes.size(); ++i) {
    CatalogNode* node = catalog.nodes[i];
    switch (node->kind()) {
      case kCatalogBegin:
        parents.push_back(last);
        break;
      case kCatalogEnd:
        if (parents.size() > 1) parents.pop_back();
        break;
      default: {
        auto* item_node = static_cast<WizardCatalogItem*>(node);
        std::wstring title = platform::Utf8ToWide(item_node->title());
        TVINSERTSTRUCTW insert = {};
        insert.hParent = parents.back();
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
        insert.item.pszText = title.data();
        insert.item.lParam = reinterpret_cast<LPARAM>(node);
        bool group = node->kind() == kCatalogGroup;
        insert.item.iImage = insert.item.iSelectedImage = group ? kImageGroup : kImageItem;
        insert.item.cChildren = group && GroupHasChildren(catalog, i) ? 1 : 0;
        last = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        break;
      }
    }
  }
}

}  // namespace

namespace {

CatalogNode* SelectedNode(HWND tree) {
  HTREEITEM item = TreeView_GetSelection(tree);
  if (item == nullptr) return nullptr;
  TVITEMW data = {};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (!TreeView_GetItem(tree, &data)) return nullptr;
  return reinterpret_cast<CatalogNode*>(data.lParam);
}

void ShowDescription(HWND page, const CatalogNode* node) {
  const char* text = "";
  if (node != nullptr && node->kind() != kCatalogBegin && node->kind() != kCatalogEnd) {
    const char* description = static_cast<const WizardCatalogItem*>(node)->description();
    if (description != nullptr) text = description;
  }
  SetWindowTextUtf8(GetDlgItem(page, IDC_CATALOG_DESCRIPTION), text);
}

// Finish on the tree page: the chosen node, or a warning and the page stays.
bool AcceptChoice(HWND page, CatalogSheet& sheet) {
  CatalogNode* node = SelectedNode(GetDlgItem(page, IDC_CATALOG_TREE));
  switch (JudgeCatalogChoice(node)) {
    case CatalogChoice::kNothingSelected:
      ShowCaptionWarning(page, "Vyberte druh formuláře.");
      return false;
    case CatalogChoice::kGroupSelected:
      ShowCaptionWarning(page, "Vyberte konkrétní druh formuláře, ne obecnou skupinu formulářů.");
      return false;
    case CatalogChoice::kRunnable:
      sheet.chosen = node;
      return true;
  }
  return false;
}

INT_PTR CALLBACK WizardCatalogPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  if (message == WM_INITDIALOG) {
    auto* record = reinterpret_cast<PROPSHEETPAGEW*>(lparam);
    SetWindowLongPtrW(page, DWLP_USER, record->lParam);
  }
  auto* sheet = reinterpret_cast<CatalogSheet*>(GetWindowLongPtrW(page, DWLP_USER));
  // The tree talks to its page while the page is still being made.
  if (sheet == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      HWND tree = GetDlgItem(page, IDC_CATALOG_TREE);
      sheet->images = ImageList_LoadImageW(Instance(), MAKEINTRESOURCEW(IDB_CATALOG_IMAGES),
                                           kImageWidth, 0, RGB(255, 0, 255), IMAGE_BITMAP, 0);
      if (sheet->images != nullptr) TreeView_SetImageList(tree, sheet->images, TVSIL_NORMAL);
      FillTree(tree, *sheet->catalog);
      (void)SubclassCatalogTree(tree, *sheet->catalog, *sheet->configurations);
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      switch (header->code) {
        case PSN_SETACTIVE:
          PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_FINISH);
          LabelFinishAsNext(page);
          SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
          return TRUE;
        case PSN_WIZFINISH:
          SetWindowLongPtrW(page, DWLP_MSGRESULT, AcceptChoice(page, *sheet) ? FALSE : TRUE);
          return TRUE;
        case PSN_HELP:
          ShowHelpTopic(kHelpWizardCatalog);
          return TRUE;
        case TVN_GETINFOTIPW: {
          auto* tip = reinterpret_cast<NMTVGETINFOTIPW*>(lparam);
          ShowDescription(page, reinterpret_cast<CatalogNode*>(tip->lParam));
          if (tip->cchTextMax > 0) tip->pszText[0] = L'\0';
          return TRUE;
        }
        case TVN_SELCHANGEDW: {
          auto* change = reinterpret_cast<NMTREEVIEWW*>(lparam);
          ShowDescription(page, reinterpret_cast<CatalogNode*>(change->itemNew.lParam));
          return TRUE;
        }
        case NM_DBLCLK: {
          if (header->idFrom != IDC_CATALOG_TREE) return FALSE;
          CatalogNode* node = SelectedNode(header->hwndFrom);
          if (JudgeCatalogChoice(node) == CatalogChoice::kRunnable) {
            PropSheet_PressButton(GetParent(page), PSBTN_FINISH);
          }
          return TRUE;
        }
      }
      return FALSE;
    }
    case WM_DESTROY:
      if (sheet != nullptr && sheet->images != nullptr) {
        ImageList_Destroy(sheet->images);
        sheet->images = nullptr;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

CatalogNode* RunCatalogSheet(HWND parent, WizardCatalog& catalog,
                             SavedConfigurationArray& configurations, int start_page) {
  CatalogSheet sheet;
  sheet.catalog = &catalog;
  sheet.configurations = &configurations;
  PROPSHEETPAGEW pages[2] = {};
  InitPropertySheetPage(&pages[0], Instance(), IDD_WIZARD_INTRO, WizardIntroPageProc,
                        reinterpret_cast<LPARAM>(&sheet));
  InitPropertySheetPage(&pages[1], Instance(), IDD_WIZARD_CATALOG, WizardCatalogPageProc,
                        reinterpret_cast<LPARAM>(&sheet));
  if (!RunWizardSheet(parent, pages, 2, start_page == kCatalogTreePage ? 1 : 0)) return nullptr;
  // Only Finish on the tree page sets the choice; Cancel leaves it null.
  return sheet.chosen;
}

}  // namespace dv::ui
