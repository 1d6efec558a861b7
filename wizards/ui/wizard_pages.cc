// The e-mail and survey wizards' pages: thin layers over the page models, which decide
// every rule; the pages show the models and hand them what the user did.
#include "wizards/ui/wizard_pages.h"

#include <string>

#include "designer/presentation.h"
#include "designer/ui/help.h"
#include "designer/ui/property_sheet_page.h"
#include "platform/wide_text.h"
#include "wizards/email/email_pages.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/survey/survey_answers.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/wizard_page_ids.h"
#include "wizards/ui/wizard_sheet.h"

namespace dv::ui {
namespace {

using platform::Utf8ToWide;
using platform::WideToUtf8;

constexpr UINT kWarningFlags = MB_OK | MB_ICONWARNING;

// The buffer gets one place more than the reported length for the terminator, and the resize cuts
// it to what was copied: for "abc" 4 places, 3 kept. An empty or absent control gives an empty
// string.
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
  // A dialog procedure's return value only says that the message was handled; the sheet reads the
  // notification's result from DWLP_MSGRESULT. For PSN_WIZFINISH a nonzero result keeps the sheet
  // open.
  SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

// Back on a wizard's first page: the run goes back to the catalogue and the sheet closes.
INT_PTR BackToCatalogue(HWND page, FormWizard* wizard) {
  wizard->ReturnToCatalogue();
  // Posted, not sent, so that the sheet handles the cancel after this notification has returned.
  // ReturnToCatalogue has already run when the sheet closes, and the -1 below keeps the sheet from
  // changing pages meanwhile.
  PostMessageW(GetParent(page), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  SetWindowLongPtrW(page, DWLP_MSGRESULT, -1);
  return TRUE;
}

// The answer of PSN_WIZNEXT or PSN_WIZBACK: -1 keeps the page, 0 goes on, a template id
// jumps to that page.
INT_PTR GoTo(HWND page, LONG_PTR where) {
  SetWindowLongPtrW(page, DWLP_MSGRESULT, where);
  return TRUE;
}

std::string ComboSelection(HWND dialog, int control) {
  HWND combo = GetDlgItem(dialog, control);
  LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return "";
  // CB_GETLBTEXTLEN leaves out the terminator, hence the extra place, and it may report more than
  // the real length, hence the cut at the first null below.
  std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(text.find(L'\0'));
  return WideToUtf8(text);
}

void FillCombo(HWND dialog, int control, const std::vector<std::string>& items,
               const std::string& selected) {
  HWND combo = GetDlgItem(dialog, control);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(item).c_str()));
  if (!selected.empty()) {
    SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(Utf8ToWide(selected).c_str()));
  }
}

int EmailFocusControl(EmailControl control) {
  switch (control) {
    case EmailControl::kNewTableName: return IDC_EMAIL_NEW_NAME;
    case EmailControl::kTable: return IDC_EMAIL_TABLE;
    case EmailControl::kEmailColumn: return IDC_EMAIL_COLUMN;
    case EmailControl::kIpColumn: return IDC_EMAIL_IP_COLUMN;
    case EmailControl::kUrl: return IDC_EMAIL_URL;
    case EmailControl::kNone: break;
  }
  return 0;
}

// Writes the whole model into the controls, so text typed but not yet stored in the model is
// overwritten. Setting a check or a selection by message sends neither BN_CLICKED nor
// CBN_SELCHANGE, so a redraw inside the handlers of those does not call them again.
void ShowEmailTable(HWND page, const EmailTablePage& model) {
  CheckDlgButton(page, IDC_EMAIL_NEW_TABLE, model.create_new() ? BST_CHECKED : BST_UNCHECKED);
  SetControlText(page, IDC_EMAIL_NEW_NAME, model.new_table_name);
  FillCombo(page, IDC_EMAIL_TABLE, model.tables(), model.selected_table());
  FillCombo(page, IDC_EMAIL_COLUMN, model.columns().email, model.selected_email);
  FillCombo(page, IDC_EMAIL_IP_COLUMN, model.columns().ip, model.selected_ip);
  FillCombo(page, IDC_EMAIL_DATE_COLUMN, model.columns().date, model.selected_date);
  EnableWindow(GetDlgItem(page, IDC_EMAIL_NEW_NAME), model.NameFieldEnabled());
  for (int control : {IDC_EMAIL_EXISTING, IDC_EMAIL_TABLE_LABEL, IDC_EMAIL_TABLE,
                      IDC_EMAIL_COLUMN_LABEL, IDC_EMAIL_COLUMN, IDC_EMAIL_IP_LABEL,
                      IDC_EMAIL_IP_COLUMN, IDC_EMAIL_DATE_LABEL, IDC_EMAIL_DATE_COLUMN}) {
    EnableWindow(GetDlgItem(page, control), model.ExistingTableControlsEnabled());
  }
}

// Has the caption of Warn but the error icon: it tells of operations that failed, Warn of input
// that a page's check turned down.
void ShowError(HWND owner, const std::string& text) {
  MessageBoxW(owner, Utf8ToWide(text).c_str(), Utf8ToWide(kCaptionWizardError).c_str(),
              MB_OK | MB_ICONERROR);
}

// The table model drives this page: a change of table or of the new-table check goes into the
// model and the page is redrawn from it, while the column choices are collected only on Next.
// Pop-up help comes first because it needs no page state.
INT_PTR CALLBACK EmailTablePageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  auto* state = PageParameter<EmailTablePageState>(page, message, lparam);
  if (state == nullptr) return FALSE;
  EmailTablePage& model = state->table;
  void* connection = state->wizard->connection();
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageW(page, IDC_EMAIL_NEW_NAME, EM_LIMITTEXT, kEmailNameMax, 0);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    std::string problem;
    if (LOWORD(wparam) == IDC_EMAIL_TABLE && HIWORD(wparam) == CBN_SELCHANGE) {
      // At CBN_SELCHANGE the list already has the new selection while the combo's own text may
      // still be the old one, so the list item is read. After a failure the page is redrawn all
      // the same and shows what the model then holds.
      if (!model.SelectTable(connection, ComboSelection(page, IDC_EMAIL_TABLE), &problem))
        ShowError(page, problem);
      ShowEmailTable(page, model);
      return TRUE;
    }
    if (LOWORD(wparam) == IDC_EMAIL_NEW_TABLE && HIWORD(wparam) == BN_CLICKED) {
      // The typed name goes into the model before the redraw, which would otherwise put the older
      // one back.
      model.new_table_name = ControlText(page, IDC_EMAIL_NEW_NAME);
      model.SetCreateNew(IsDlgButtonChecked(page, IDC_EMAIL_NEW_TABLE) == BST_CHECKED);
      ShowEmailTable(page, model);
      HWND focus = GetDlgItem(page, model.create_new() ? IDC_EMAIL_NEW_NAME : IDC_EMAIL_TABLE);
      SetFocus(focus);
      SendMessageW(focus, model.create_new() ? EM_SETSEL : CB_SETEDITSEL, 0, -1);
      return TRUE;
    }
    return FALSE;
  }
  if (message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpEmailTable);
      return TRUE;
    case PSN_SETACTIVE: {
      std::string problem;
      // Runs at every activation, also on return from a later page. A failure is reported but the
      // page still opens, with whatever the model holds, and Back remains available.
      if (!model.Activate(connection, state->wizard->answers(), &problem))
        ShowError(page, problem);
      ShowEmailTable(page, model);
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
      return GoTo(page, 0);
    }
    case PSN_WIZBACK:
      return BackToCatalogue(page, state->wizard);
    case PSN_WIZNEXT: {
      // Next judges the model's fields, so they are brought up to date first. The table is not
      // read here: a change of it was stored when the selection changed.
      model.new_table_name = ControlText(page, IDC_EMAIL_NEW_NAME);
      model.selected_email = ComboSelection(page, IDC_EMAIL_COLUMN);
      model.selected_ip = ComboSelection(page, IDC_EMAIL_IP_COLUMN);
      model.selected_date = ComboSelection(page, IDC_EMAIL_DATE_COLUMN);
      PageCheck check = model.Next(&state->wizard->answers());
      if (check.accepted) return GoTo(page, 0);
      Warn(page, check.warning);
      int control = EmailFocusControl(check.focus);
      // The message box has closed by now, so it does not take back the focus set here. A name is
      // selected whole, so that typing replaces it.
      if (control != 0) {
        HWND focus = GetDlgItem(page, control);
        SetFocus(focus);
        if (control == IDC_EMAIL_NEW_NAME) SendMessageW(focus, EM_SETSEL, 0, -1);
      }
      return GoTo(page, -1);
    }
  }
  return FALSE;
}

// The survey's kernel errors and messages while its pages are shown.
class PagePrompts : public SurveyPrompts {
 public:
  explicit PagePrompts(HWND page) : page_(page) {}
  void Error(const std::string& text) override { ShowError(page_, text); }
  void KernelError(void* connection) override { Presentation().ShowLastKernelError(connection); }
  bool AskDeletePresent(const std::vector<std::string>& lines) override {
    return StateDialog().AskDeletePresent(page_, lines);
  }
  void ObjectDeleted(const std::string& name, int category) override {}

 private:
  HWND page_;
};

INT_PTR CALLBACK SurveyOperationPageProc(HWND page, UINT message, WPARAM wparam,
                                         LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  auto* state = PageParameter<SurveyPagesState>(page, message, lparam);
  if (state == nullptr || message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpSurveyOperation);
      return TRUE;
    case PSN_SETACTIVE: {
      // Checked at every activation, so coming back from another page shows the objects as they
      // are then. The result is kept because Next needs it again: below 0 shows the mixed label, 0
      // the absent one, and the view decides about the rest.
      state->state = state->wizard->CheckExistingObjects(page);
      OperationPageView view = ShowOperationPage(state->state);
      ShowWindow(GetDlgItem(page, IDC_SURVEY_STATE_MIXED), state->state < 0 ? SW_SHOW : SW_HIDE);
      ShowWindow(GetDlgItem(page, IDC_SURVEY_STATE_ABSENT), state->state == 0 ? SW_SHOW : SW_HIDE);
      ShowWindow(GetDlgItem(page, IDC_SURVEY_STATE_COMPLETE), view.offers_choices ? SW_SHOW : SW_HIDE);
      for (int control : {IDC_SURVEY_NEW_QUESTION, IDC_SURVEY_DELETE_QUESTION})
        ShowWindow(GetDlgItem(page, control), view.offers_choices ? SW_SHOW : SW_HIDE);
      PropSheet_SetWizButtons(GetParent(page),
                              view.offers_next ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
      return GoTo(page, 0);
    }
    case PSN_WIZBACK:
      return BackToCatalogue(page, state->wizard);
    case PSN_WIZNEXT: {
      // With neither button checked, kNone goes to the check below. The buttons keep their checks
      // while hidden, so the state is passed along with the choice.
      SurveyChoice choice = SurveyChoice::kNone;
      if (IsDlgButtonChecked(page, IDC_SURVEY_NEW_QUESTION) == BST_CHECKED)
        choice = SurveyChoice::kNewQuestion;
      if (IsDlgButtonChecked(page, IDC_SURVEY_DELETE_QUESTION) == BST_CHECKED)
        choice = SurveyChoice::kDeleteQuestion;
      // Preset to the question page, so the result is 0, the page next in the sheet's order,
      // unless the check picks the delete page. That jump needs a page made from that template in
      // the same sheet.
      SurveyPage next = SurveyPage::kQuestion;
      SurveyPageCheck check =
          OperationPageNext(state->state, choice, &state->wizard->answers(), &next);
      if (!check.accepted) {
        Warn(page, check.warning);
        return GoTo(page, -1);
      }
      return GoTo(page, next == SurveyPage::kDelete ? IDD_SURVEY_DELETE : 0);
    }
  }
  return FALSE;
}

INT_PTR CALLBACK SurveyDeletePageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  auto* state = PageParameter<SurveyPagesState>(page, message, lparam);
  if (state == nullptr) return FALSE;
  HWND list = GetDlgItem(page, IDC_SURVEY_DELETE_LIST);
  // The columns are made once, when the dialog is created; the rows are refilled at each
  // activation. With a client width of 300 each column gets 150.
  if (message == WM_INITDIALOG) {
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT area;
    GetClientRect(list, &area);
    const wchar_t* headings[] = {L"název", L"otázka"};
    for (int i = 0; i < 2; ++i) {
      std::wstring heading = headings[i];
      LVCOLUMNW column = {};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = heading.data();
      column.cx = (area.right - area.left) / 2;
      SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&column));
    }
    return TRUE;
  }
  if (message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpSurveyDelete);
      return TRUE;
    case PSN_SETACTIVE: {
      // Old rows go before the query: if it fails, the list stays empty and Finish is not offered,
      // so no row is left from an earlier activation.
      ListView_DeleteAllItems(list);
      PagePrompts prompts(page);
      bool filled = FillQuestionList(state->wizard->connection(), &prompts, &state->questions);
      for (size_t i = 0; filled && i < state->questions.size(); ++i) {
        std::wstring title = Utf8ToWide(state->questions[i].title);
        std::wstring question = Utf8ToWide(state->questions[i].question);
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = title.data();
        // Each row carries its index in `questions`, and the second column is written at the index
        // the insertion returned. Both hold even if the list view places a row elsewhere than
        // asked.
        item.lParam = static_cast<LPARAM>(i);
        int at = static_cast<int>(
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        ListView_SetItemText(list, at, 1, question.data());
      }
      PropSheet_SetWizButtons(GetParent(page), filled ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_BACK);
      return GoTo(page, 0);
    }
    case PSN_WIZBACK:
      // Jumps by template id, since a plain Back would go to the page before this one in the
      // sheet's order.
      return GoTo(page, IDD_SURVEY_OPERATION);
    case PSN_WIZFINISH: {
      // Without a selection this is -1 and `row` stays null, which DeletePageFinish then has to
      // judge.
      int selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
      const QuestionRow* row = nullptr;
      if (selected >= 0) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = selected;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        if (item.lParam >= 0 && static_cast<size_t>(item.lParam) < state->questions.size())
          row = &state->questions[static_cast<size_t>(item.lParam)];
      }
      SurveyPageCheck check = DeletePageFinish(row, &state->wizard->answers());
      if (!check.accepted) {
        Warn(page, check.warning);
        return KeepPage(page);
      }
      // Reached only after the check has accepted, so a sheet closed in another way is not marked
      // finished from this page. The FALSE result then lets the sheet close.
      state->wizard->FinishPages();
      return GoTo(page, FALSE);
    }
  }
  return FALSE;
}

INT_PTR CALLBACK EmailSuccessUrlPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  // PageParameter runs before the message test and so also sees WM_INITDIALOG, although this page
  // does nothing else with that message.
  auto* wizard = PageParameter<EmailWizard>(page, message, lparam);
  if (message != WM_NOTIFY || wizard == nullptr) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpEmailSuccessUrl);
      return TRUE;
    case PSN_SETACTIVE:
      SetControlText(page, IDC_EMAIL_URL, SuccessUrlFieldText(wizard->answers()));
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_FINISH);
      LabelFinishAsNext(page);  // the final sheet follows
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
  // The rows are built anew in the model's order, so that a row's index is also its index in the
  // model; OnAnswerKey and LVN_ENDLABELEDITW pass list indices to the model on that ground.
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
    // LVM_EDITLABELW needs the list to have the focus. It sends LVN_BEGINLABELEDITW back into the
    // page procedure before it returns; the model is already editing by then, so the end of the
    // edit does not begin it a second time.
    SetFocus(list);
    SendMessageW(list, LVM_EDITLABELW, static_cast<WPARAM>(model.editing()), 0);
  }
}

// The page does not tell the model of selection changes, so the model first takes the list's
// selection (-1 for none) and the key then acts on the row the user sees. Other keys return
// without a redraw and are left to the list view.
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
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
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
    case PSN_HELP:
      ShowHelpTopic(kHelpSurveyQuestion);
      return TRUE;
    case PSN_SETACTIVE:
      SetControlText(page, IDC_SURVEY_TITLE, state->wizard->answers().title);
      SetControlText(page, IDC_SURVEY_QUESTION_TEXT, state->wizard->answers().question);
      // The list model starts from the stored answers at each activation; this page hands its
      // title, question and answers back only through QuestionPageFinish.
      state->answers.ShowAnswers(state->wizard->answers().answers);
      ShowAnswerList(list, state->answers);
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_FINISH);
      SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
      return TRUE;
    case LVN_KEYDOWN:
      OnAnswerKey(list, state->answers, reinterpret_cast<NMLVKEYDOWN*>(lparam)->wVKey);
      return TRUE;
    case LVN_BEGINLABELEDITW: {
      // The edit control exists only during a label edit, so its limit is set anew each time. The
      // FALSE result allows the edit.
      HWND edit = ListView_GetEditControl(list);
      if (edit != nullptr) SendMessageW(edit, EM_LIMITTEXT, kSurveyAnswerMax, 0);
      SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
      return TRUE;
    }
    case LVN_ENDLABELEDITW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(lparam);
      int index = info->item.iItem;
      // The list view can begin an edit itself, by a click on the selected label, without
      // OnAnswerKey. The model learns of it here, before EndEdit.
      if (state->answers.editing() == AnswerList::kNoSelection) {
        state->answers.Select(index);
        state->answers.BeginEdit();
      }
      // `pszText` is null when the user cancelled the edit; the model then gets an empty text and
      // decides what becomes of the answer.
      state->answers.EndEdit(info->item.pszText != nullptr ? WideToUtf8(info->item.pszText)
                                                           : std::string());
      // The index is tested after EndEdit, against the items as they are then. The FALSE result
      // makes the list view discard the typed text, so the row keeps what is written here from the
      // model.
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
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  if (message == WM_INITDIALOG) {
    // The lines belong to the caller of AskDeletePresent. DialogBoxParamW returns only after the
    // dialog has ended, so the pointer stays valid here.
    const auto* lines = reinterpret_cast<const std::vector<std::string>*>(lparam);
    for (const std::string& line : *lines) {
      SendDlgItemMessageW(dialog, IDC_SURVEY_STATE_LIST, LB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(Utf8ToWide(line).c_str()));
    }
    return TRUE;
  }
  if (message == WM_COMMAND) {
    int command = LOWORD(wparam);
    // Esc and the close box arrive as IDCANCEL and count as No.
    if (command == IDYES || command == IDNO || command == IDCANCEL) {
      EndDialog(dialog, command == IDYES ? IDYES : IDNO);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

// The pointer travels as an untyped LPARAM, so its type must be the one the page procedure asks
// PageParameter for. The record does not own it: the state has to outlive the sheet. The same goes
// for the functions below.
void InitEmailTablePage(PROPSHEETPAGEW* page, HINSTANCE instance, EmailTablePageState* state) {
  InitPropertySheetPage(page, instance, IDD_EMAIL_TABLE, EmailTablePageProc,
                        reinterpret_cast<LPARAM>(state));
}

void InitSurveyOperationPage(PROPSHEETPAGEW* page, HINSTANCE instance, SurveyPagesState* state) {
  InitPropertySheetPage(page, instance, IDD_SURVEY_OPERATION, SurveyOperationPageProc,
                        reinterpret_cast<LPARAM>(state));
}

void InitSurveyDeletePage(PROPSHEETPAGEW* page, HINSTANCE instance, SurveyPagesState* state) {
  InitPropertySheetPage(page, instance, IDD_SURVEY_DELETE, SurveyDeletePageProc,
                        reinterpret_cast<LPARAM>(state));
}

// The page keeps nothing of its own, so the wizard itself is the parameter.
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
  // A dialog that could not be made gives 0 or -1, not IDYES, and so counts as No.
  INT_PTR answer = DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_SURVEY_STATE),
                                   static_cast<HWND>(owner), SurveyStateDialogProc,
                                   reinterpret_cast<LPARAM>(&lines));
  return answer == IDYES;
}

}  // namespace dv::ui
