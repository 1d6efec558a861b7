// The e-mail and survey wizards' pages: thin layers over the page models, which decide
// every rule; the pages show the models and hand them what the user did.
#include "wizards/ui/wizard_pages.h"

#include <string>

#include "designer/ui/property_sheet_page.h"
#include "platform/wide_text.h"
#include "wizards/email/email_pages.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/survey/survey_answers.h"
#include "wizards/ui/wizard_page_ids.h"

namespace dv::ui {
namespace {

using platform::Utf8ToWide;
using platform::WideToUtf8;

constexpr UINT kWarningFlags = MB_OK | MB_ICONWARNING;

std::string ControlText(HWND dialog, int control) {
  HWND window = GetDlgItem(dialog, control);
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

void SetControlText(HWND dialog, int control, const std::string& text) {
  SetDlgItemTextW(dialog, control, Utf8ToWide(text).c_str());
}

void Warn(HWND page, const std::string& text) {
  MessageBoxW(page, Utf8ToWide(text).c_str(), Utf8ToWide(kCaptionWizardError).c_str(),
              kWarningFlags);
}

// The answer of a notification that keeps the page.
INT_PTR KeepPage(HWND page) {
  SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

template <class T>
T* PageParameter(HWND page, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* record = reinterpret_cast<PROPSHEETPAGEW*>(lparam);
    SetWindowLongPtrW(page, DWLP_USER, record->lParam);
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(page, DWLP_USER));
}

INT_PTR CALLBACK EmailSuccessUrlPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* wizard = PageParameter<EmailWizard>(page, message, lparam);
  if (message != WM_NOTIFY || wizard == nullptr) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_SETACTIVE:
      SetControlText(page, IDC_EMAIL_URL, SuccessUrlFieldText(wizard->answers()));
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_FINISH);
      SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
      return TRUE;
    case PSN_WIZFINISH: {
      PageCheck check = TakeSuccessUrl(ControlText(page, IDC_EMAIL_URL), &wizard->answers());
      if (!check.accepted) {
        Warn(page, check.warning);
        HWND field = GetDlgItem(page, IDC_EMAIL_URL);
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 0, -1);
        return KeepPage(page);
      }
      wizard->FinishPages();
      SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
      return TRUE;
    }
  }
  return FALSE;
}

// The list view shows the model's items and selection.
void ShowAnswerList(HWND list, const AnswerList& model) {
  ListView_DeleteAllItems(list);
  for (size_t i = 0; i < model.items().size(); ++i) {
    std::wstring text = Utf8ToWide(model.items()[i]);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = text.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  if (model.selected() != AnswerList::kNoSelection) {
    ListView_SetItemState(list, model.selected(), LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, model.selected(), FALSE);
  }
  if (model.editing() != AnswerList::kNoSelection) {
    SetFocus(list);
    SendMessageW(list, LVM_EDITLABELW, static_cast<WPARAM>(model.editing()), 0);
  }
}

void OnAnswerKey(HWND list, AnswerList& model, WORD key) {
  model.Select(ListView_GetNextItem(list, -1, LVNI_SELECTED));
  if (key == VK_INSERT) {
    model.Insert();
  } else if (key == VK_DELETE) {
    model.Delete();
  } else if (key == VK_F2) {
    model.BeginEdit();
  } else {
    return;
  }
  ShowAnswerList(list, model);
}

INT_PTR CALLBACK SurveyQuestionPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = PageParameter<SurveyQuestionPageState>(page, message, lparam);
  if (state == nullptr) return FALSE;
  HWND list = GetDlgItem(page, IDC_SURVEY_ANSWERS);
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageW(page, IDC_SURVEY_TITLE, EM_LIMITTEXT, kSurveyTitleMax, 0);
    SendDlgItemMessageW(page, IDC_SURVEY_QUESTION_TEXT, EM_LIMITTEXT, kSurveyQuestionMax, 0);
    RECT area;
    GetClientRect(list, &area);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    std::wstring heading = L"alternative";
    column.pszText = heading.data();
    column.cx = area.right - area.left;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    return TRUE;
  }
  if (message != WM_NOTIFY) return FALSE;
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  switch (header->code) {
    case PSN_SETACTIVE:
      SetControlText(page, IDC_SURVEY_TITLE, state->wizard->answers().title);
      SetControlText(page, IDC_SURVEY_QUESTION_TEXT, state->wizard->answers().question);
      state->answers.ShowAnswers(state->wizard->answers().answers);
      ShowAnswerList(list, state->answers);
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_FINISH);
      SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
      return TRUE;
    case LVN_KEYDOWN:
      OnAnswerKey(list, state->answers, reinterpret_cast<NMLVKEYDOWN*>(lparam)->wVKey);
      return TRUE;
    case LVN_BEGINLABELEDITW: {
      HWND edit = ListView_GetEditControl(list);
      if (edit != nullptr) SendMessageW(edit, EM_LIMITTEXT, kSurveyAnswerMax, 0);
      SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
      return TRUE;
    }
    case LVN_ENDLABELEDITW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(lparam);
      int index = info->item.iItem;
      if (state->answers.editing() == AnswerList::kNoSelection) {
        state->answers.Select(index);
        state->answers.BeginEdit();
      }
      state->answers.EndEdit(info->item.pszText != nullptr ? WideToUtf8(info->item.pszText)
                                                           : std::string());
      if (index >= 0 && static_cast<size_t>(index) < state->answers.items().size()) {
        std::wstring text = Utf8ToWide(state->answers.items()[static_cast<size_t>(index)]);
        ListView_SetItemText(list, index, 0, text.data());
      }
      SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
      return TRUE;
    }
    case PSN_WIZFINISH: {
      SurveyPageCheck check =
          QuestionPageFinish(ControlText(page, IDC_SURVEY_TITLE),
                             ControlText(page, IDC_SURVEY_QUESTION_TEXT), state->answers,
                             &state->wizard->answers());
      if (!check.accepted) {
        Warn(page, check.warning);
        return KeepPage(page);
      }
      state->wizard->FinishPages();
      SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK SurveyStateDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                       LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    const auto* lines = reinterpret_cast<const std::vector<std::string>*>(lparam);
    for (const std::string& line : *lines) {
      SendDlgItemMessageW(dialog, IDC_SURVEY_STATE_LIST, LB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(Utf8ToWide(line).c_str()));
    }
    return TRUE;
  }
  if (message == WM_COMMAND) {
    int command = LOWORD(wparam);
    if (command == IDYES || command == IDNO || command == IDCANCEL) {
      EndDialog(dialog, command == IDYES ? IDYES : IDNO);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

void InitEmailSuccessUrlPage(PROPSHEETPAGEW* page, HINSTANCE instance, EmailWizard* wizard) {
  InitPropertySheetPage(page, instance, IDD_EMAIL_SUCCESS_URL, EmailSuccessUrlPageProc,
                        reinterpret_cast<LPARAM>(wizard));
}

void InitSurveyQuestionPage(PROPSHEETPAGEW* page, HINSTANCE instance,
                            SurveyQuestionPageState* state) {
  InitPropertySheetPage(page, instance, IDD_SURVEY_QUESTION, SurveyQuestionPageProc,
                        reinterpret_cast<LPARAM>(state));
}

bool Win32SurveyStateDialog::AskDeletePresent(void* owner,
                                              const std::vector<std::string>& lines) {
  INT_PTR answer = DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_SURVEY_STATE),
                                   static_cast<HWND>(owner), SurveyStateDialogProc,
                                   reinterpret_cast<LPARAM>(&lines));
  return answer == IDYES;
}

}  // namespace dv::ui
