// The served object's view window: a modal dialog over the frame that shows the object's
// data source and its picture, and answers OK, Storno or Zpět (view_window_model.h).
#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "dvprezen_frame.h"
#include "frame_layout_win32.h"
#include "library_instance.h"
#include "platform/wide_text.h"
#include "view_window_ids.h"
#include "view_window_model.h"

namespace {

// Shows a served object's data source and picture in a modal dialog and returns the button's
// answer. EditViewObject asks the object for IDataObject, copies the source record and the picture
// into a ViewWindow, and lets the object go before the dialog starts. ViewWindowProc then works on
// that ViewWindow alone, which stays on the caller's stack until the dialog ends.
constexpr const wchar_t kSourceFormatName[] = L"Dorvane View Source";

struct ViewWindow {
  std::vector<std::string> lines;
  HMETAFILEPICT picture = nullptr;  // the served object's picture, or none
  bool back_offered = false;
};

// The served object's data of `format` on an HGLOBAL, or a null medium.
bool GetObjectData(IDataObject* data, CLIPFORMAT format, TYMED tymed, STGMEDIUM* medium) {
  FORMATETC wanted = {format, nullptr, DVASPECT_CONTENT, -1, static_cast<DWORD>(tymed)};
  *medium = {};
  return SUCCEEDED(data->GetData(&wanted, medium)) && medium->tymed == static_cast<DWORD>(tymed);
}

bool ReadSource(IDataObject* data, dvprezen::ViewSourceRecord* record) {
  // Windows gives the same id to everyone who registers this name, which is how the object and
  // this window agree on the format.
  auto format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kSourceFormatName));
  STGMEDIUM medium;
  if (format == 0 || !GetObjectData(data, format, TYMED_HGLOBAL, &medium)) return false;
  bool read = false;
  if (const void* bytes = GlobalLock(medium.hGlobal)) {
    read = dvprezen::ReadViewSourceRecord(static_cast<const uint8_t*>(bytes),
                                          GlobalSize(medium.hGlobal), record);
    GlobalUnlock(medium.hGlobal);
  }
  // The record's names are already copied into strings, so the medium can go.
  ReleaseStgMedium(&medium);
  return read;
}

// The picture is the window's own copy: the medium is released at once.
HMETAFILEPICT ReadPicture(IDataObject* data) {
  STGMEDIUM medium;
  if (!GetObjectData(data, CF_METAFILEPICT, TYMED_MFPICT, &medium)) return nullptr;
  HMETAFILEPICT copy = nullptr;
  if (auto* picture = static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict))) {
    // METAFILEPICT holds just a handle to the metafile. Copying the structure alone would leave
    // that handle dangling once the medium is released, so the metafile itself is copied, into
    // memory.
    if (HMETAFILE bits = CopyMetaFileW(picture->hMF, nullptr)) {
      copy = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
      auto* held = copy != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(copy)) : nullptr;
      if (held != nullptr) {
        *held = *picture;
        held->hMF = bits;
        GlobalUnlock(copy);
      } else {
        // Without a block to hold it the metafile has no owner, so both are given up and the
        // window shows no picture.
        DeleteMetaFile(bits);
        if (copy != nullptr) GlobalFree(copy);
        copy = nullptr;
      }
    }
    GlobalUnlock(medium.hMetaFilePict);
  }
  ReleaseStgMedium(&medium);
  return copy;
}

void FreePicture(HMETAFILEPICT picture) {
  if (picture == nullptr) return;
  if (auto* held = static_cast<METAFILEPICT*>(GlobalLock(picture))) {
    // GlobalFree releases the block but not the metafile its handle names, so that goes first.
    DeleteMetaFile(held->hMF);
    GlobalUnlock(picture);
  }
  GlobalFree(picture);
}

void DrawPicture(const DRAWITEMSTRUCT& item, HMETAFILEPICT picture) {
  // Painted before the picture is looked at, so an object without one shows a white field.
  FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto* held = picture != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(picture)) : nullptr;
  if (held == nullptr) return;
  // Playing a metafile can change the device context, which belongs to the control; the saved
  // state is put back afterwards.
  int saved = SaveDC(item.hDC);
  RECT area = item.rcItem;
  InflateRect(&area, -2, -2);
  // Has to precede the extents, which fixed mapping modes ignore. The picture is stretched to the
  // area less a border of 2: an item of 100 by 60 gives 96 by 56.
  SetMapMode(item.hDC, MM_ANISOTROPIC);
  SetViewportOrgEx(item.hDC, area.left, area.top, nullptr);
  SetViewportExtEx(item.hDC, area.right - area.left, area.bottom - area.top, nullptr);
  PlayMetaFile(item.hDC, held->hMF);
  RestoreDC(item.hDC, saved);
  GlobalUnlock(picture);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

INT_PTR CALLBACK ViewWindowProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until WM_INITDIALOG stores the pointer; a dialog gets some messages before that, so the
  // cases below test it.
  auto* view = reinterpret_cast<ViewWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      view = reinterpret_cast<ViewWindow*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      SetDlgItemTextW(dialog, IDC_VIEW_SOURCE, platform::Utf8ToWide(JoinLines(view->lines)).c_str());
      ShowWindow(GetDlgItem(dialog, IDC_VIEW_BACK), view->back_offered ? SW_SHOW : SW_HIDE);
      return TRUE;
    case WM_DRAWITEM:
      if (wparam == IDC_VIEW_PICTURE && view != nullptr) {
        DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), view->picture);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND: {
      // Enter and Esc arrive as clicks on IDOK and IDCANCEL and take this same path.
      if (view == nullptr || HIWORD(wparam) != BN_CLICKED) return FALSE;
      dvprezen::ViewWindowButton button;
      switch (LOWORD(wparam)) {
        case IDOK: button = dvprezen::ViewWindowButton::kOk; break;
        case IDCANCEL: button = dvprezen::ViewWindowButton::kCancel; break;
        case IDC_VIEW_BACK: button = dvprezen::ViewWindowButton::kBack; break;
        default: return FALSE;
      }
      int answer = dvprezen::ViewWindowAnswer(button, view->back_offered);
      // A Back that was not offered answers -1 and leaves the dialog open.
      if (answer >= 0) EndDialog(dialog, answer);
      return TRUE;
    }
    case WM_CLOSE:
      EndDialog(dialog, dvprezen::ViewWindowAnswer(dvprezen::ViewWindowButton::kClose, false));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

DVPREZEN_API int DV_STDCALL EditViewObject(void*, void* served, int, int caller, intptr_t,
                                           intptr_t, intptr_t) {
  // Each way of failing has its own code: no object or no data interface, no readable source, and
  // no window.
  if (served == nullptr) return DVPREZEN_VIEW_NO_OBJECT;
  IDataObject* data = nullptr;
  auto* object = static_cast<IUnknown*>(served);
  if (FAILED(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data))) ||
      data == nullptr) {
    return DVPREZEN_VIEW_NO_OBJECT;
  }
  dvprezen::ViewSourceRecord record;
  bool has_source = ReadSource(data, &record);
  ViewWindow view;
  if (has_source) {
    view.lines = dvprezen::DescribeViewSource(record);
    view.picture = ReadPicture(data);
    view.back_offered = dvprezen::ViewWindowOffersBack(caller);
  }
  // Everything shown has been copied by now, so the object is not held while the user decides.
  data->Release();
  if (!has_source) return DVPREZEN_VIEW_NO_SOURCE;
  INT_PTR answer = DialogBoxParamW(dv::prezen::LibraryInstance(), MAKEINTRESOURCEW(IDD_VIEW_WINDOW),
                                   dvprezen::ReadyFrame(), ViewWindowProc,
                                   reinterpret_cast<LPARAM>(&view));
  // DialogBoxParamW returns only after the dialog has ended, so nothing draws the picture any
  // more.
  FreePicture(view.picture);
  return answer < 0 ? DVPREZEN_VIEW_NO_WINDOW : static_cast<int>(answer);
}
