// The test container's helpers.
#include "outside/dvview/testing/test_container_win32.h"

#include "dvview.h"
#include "screenshot.h"

namespace dvview::testing {

// Reads an embedded object as a container does: its source bytes and its picture come through
// IDataObject in the formats built by SourceFormat and PictureFormat. PictureOf passes ownership
// of the medium to InkedPixels and CapturePicture, which both check tymed first and release the
// medium when done. Both draw through PlayPicture at one fixed size, one into a memory bitmap and
// the other into a window. PumpUntil alternates its condition with PumpMessages, so the thread's
// messages keep being dispatched while it waits.
void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

CLSID ViewClass() {
  CLSID id{};
  wchar_t text[] = L"" DVVIEW_CLASS_ID_TEXT;
  CLSIDFromString(text, &id);
  return id;
}

FORMATETC SourceFormat() {
  // Registering the same name again yields the same id, in other processes too, so both sides
  // agree on the format by its name alone.
  return {static_cast<CLIPFORMAT>(RegisterClipboardFormatA(DVVIEW_SOURCE_FORMAT_NAME)), nullptr,
          DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

FORMATETC PictureFormat() {
  return {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
}

// The bytes are copied before the medium is released, so the result outlives the global memory.
std::vector<uint8_t> SourceBytes(IUnknown* data_owner) {
  IDataObject* data = nullptr;
  if (FAILED(data_owner->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data))))
    return {};
  FORMATETC format = SourceFormat();
  STGMEDIUM medium{};
  std::vector<uint8_t> bytes;
  HRESULT got = data->GetData(&format, &medium);
  if (SUCCEEDED(got)) {
    const auto* start = static_cast<const uint8_t*>(GlobalLock(medium.hGlobal));
    bytes.assign(start, start + GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
  }
  data->Release();
  return bytes;
}

STGMEDIUM PictureOf(IUnknown* data_owner) {
  STGMEDIUM medium{};
  IDataObject* data = nullptr;
  if (FAILED(data_owner->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
    return medium;
  }
  FORMATETC format = PictureFormat();
  // A failed GetData may have touched the medium, so it is reset; callers then see a tymed other
  // than TYMED_MFPICT.
  if (FAILED(data->GetData(&format, &medium))) medium = STGMEDIUM{};
  data->Release();
  return medium;
}

namespace {

constexpr int kShownWidth = 400;
constexpr int kShownHeight = 160;

// Scales xExt by yExt logical units onto 400 by 160 pixels: an xExt of 8000 gives 20 units to a
// pixel. RestoreDC must undo this mapping, because InkedPixels reads the same DC with GetPixel,
// which takes logical coordinates.
void PlayPicture(HDC dc, HGLOBAL picture_memory) {
  auto* picture = static_cast<METAFILEPICT*>(GlobalLock(picture_memory));
  SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, picture->xExt, picture->yExt, nullptr);
  SetViewportExtEx(dc, kShownWidth, kShownHeight, nullptr);
  PlayMetaFile(dc, picture->hMF);
  RestoreDC(dc, -1);
  GlobalUnlock(picture_memory);
}

}  // namespace

int InkedPixels(IUnknown* data_owner) {
  STGMEDIUM medium = PictureOf(data_owner);
  if (medium.tymed != TYMED_MFPICT) return -1;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give
  // another one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kShownWidth, kShownHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, kShownWidth, kShownHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlayPicture(dc, medium.hMetaFilePict);
  ReleaseStgMedium(&medium);
  constexpr int kFrame = 6;  // the frame's band is left out: only the content counts
  int inked = 0;
  // With a band of 6, x runs from 6 to 393 and y from 6 to 153.
  for (int y = kFrame; y < kShownHeight - kFrame; ++y) {
    for (int x = kFrame; x < kShownWidth - kFrame; ++x) {
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++inked;
    }
  }
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return inked;
}

namespace {

// A window that shows the picture, as a container draws its embedding.
HGLOBAL shown_picture = nullptr;

LRESULT CALLBACK PictureWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, w, l);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (shown_picture != nullptr) PlayPicture(dc, shown_picture);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

bool CapturePicture(IUnknown* data_owner, const std::string& name) {
  STGMEDIUM medium = PictureOf(data_owner);
  if (medium.tymed != TYMED_MFPICT) return false;
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = PictureWindowProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = L"DvViewPictureTest";
  RegisterClassW(&window_class);
  RECT frame{0, 0, kShownWidth, kShownHeight};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  // Set before the window exists, because PictureWindowProc reads it at each WM_PAINT. The window
  // goes before the pointer is cleared and the medium released, so no paint meets freed memory.
  shown_picture = medium.hMetaFilePict;
  HWND window = CreateWindowExW(0, L"DvViewPictureTest", L"Embedded view", WS_OVERLAPPEDWINDOW, 40,
                                40, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window, SW_SHOW);
  // Sends WM_PAINT straight to the window procedure, so the picture is drawn before the capture
  // without a message loop.
  UpdateWindow(window);
  const bool captured = dvtest::CaptureWindow(window, name);
  DestroyWindow(window);
  shown_picture = nullptr;
  ReleaseStgMedium(&medium);
  return captured && dvtest::WriteGallery();
}

bool PumpUntil(const std::function<bool()>& done, DWORD limit_ms) {
  const ULONGLONG end = GetTickCount64() + limit_ms;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    // Wakes after 50 ms even without a message, since the condition may change without one.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    PumpMessages();
  }
  return true;
}

void AdviseData(IOleObject* object, RecordingSite* site) {
  IDataObject* data = nullptr;
  if (FAILED(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) return;
  FORMATETC format = SourceFormat();
  DWORD connection = 0;
  data->DAdvise(&format, ADVF_NODATA, static_cast<IAdviseSink*>(site), &connection);
  data->Release();
}

}  // namespace dvview::testing
