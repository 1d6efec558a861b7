// The view object's server in the test process, as a container and DVOLE417 use it: the
// class factory registered with a recording callback object, the embedding made by
// OleCreate, the verbs, a source stored through slot 34 against a scratch server, what the
// container is told, the source and the picture through IDataObject, the storage written
// and loaded again, a cancel, a damaged storage, and the release that ends the server.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "../src/view_source.h"
#include "screenshot.h"
#include "dvview.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace {

// ---- The object server, recorded --------------------------------------------------------

struct RecordingServer {
  DvViewServerCallbacks base;
  std::vector<int> slots;
  DvViewObject* served = nullptr;
};

RecordingServer* Of(DvViewServerCallbacks* self) { return reinterpret_cast<RecordingServer*>(self); }

void* DV_STDCALL RecordMenu(DvViewServerCallbacks* self) { Of(self)->slots.push_back(0); return nullptr; }
void* DV_STDCALL RecordWindow(DvViewServerCallbacks* self) { Of(self)->slots.push_back(1); return nullptr; }
intptr_t DV_STDCALL RecordRelease(DvViewServerCallbacks* self) { Of(self)->slots.push_back(2); return 0; }
void DV_STDCALL RecordServed(DvViewServerCallbacks* self, void* object) {
  Of(self)->slots.push_back(4);
  Of(self)->served = static_cast<DvViewObject*>(object);
}
void DV_STDCALL RecordBrowser(DvViewServerCallbacks* self) { Of(self)->slots.push_back(5); }
void DV_STDCALL RecordActivate(DvViewServerCallbacks* self) { Of(self)->slots.push_back(6); }
intptr_t DV_STDCALL RecordNotify(DvViewServerCallbacks* self, intptr_t, intptr_t) {
  Of(self)->slots.push_back(7);
  return 0;
}
void DV_STDCALL RecordStopTimer(DvViewServerCallbacks* self) { Of(self)->slots.push_back(8); }

const DvViewServerCallbackTable kRecordingTable = {RecordMenu,    RecordWindow,   RecordRelease,
                                                   nullptr,       RecordServed,   RecordBrowser,
                                                   RecordActivate, RecordNotify,  RecordStopTimer};

// The served object's operations as the object server calls them.
using SlotOperation = intptr_t(DV_STDCALL*)(DvViewObject*, intptr_t);
using StoreOperation = intptr_t(DV_STDCALL*)(DvViewObject*, const char*, const char*,
                                             const char*, int, int);

intptr_t CallSlot(DvViewObject* served, int slot, intptr_t argument) {
  return reinterpret_cast<SlotOperation>(served->table[slot])(served, argument);
}

intptr_t StoreSource(DvViewObject* served, const char* server, const char* application,
                     const char* object, int kind, int mode) {
  return reinterpret_cast<StoreOperation>(served->table[DVVIEW_SLOT_STORE_SOURCE])(
      served, server, application, object, kind, mode);
}

// IsDirty through the field the object server reads: slot 4 of that interface.
HRESULT AskDirty(DvViewObject* served) {
  using IsDirtyOperation = HRESULT(STDMETHODCALLTYPE*)(void*);
  void* const* table = *static_cast<void* const* const*>(served->persist);
  return reinterpret_cast<IsDirtyOperation>(table[4])(served->persist);
}

// ---- The container, recorded ----------------------------------------------------------------

// The container's site and advise sink: saves the object into its storage when asked.
class RecordingSite final : public IOleClientSite, public IAdviseSink {
 public:
  explicit RecordingSite(IStorage* storage) : storage_(storage) {}

  IOleObject* object = nullptr;  // the embedding, once made
  std::vector<std::string> told;

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IAdviseSink) {
      *out = static_cast<IAdviseSink*>(this);
    } else {
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }

  STDMETHODIMP SaveObject() override {
    told.push_back("SaveObject");
    if (object == nullptr) return E_FAIL;
    IPersistStorage* persist = nullptr;
    if (FAILED(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)))) {
      return E_FAIL;
    }
    HRESULT result = OleSave(persist, storage_, TRUE);
    persist->SaveCompleted(nullptr);
    persist->Release();
    return result;
  }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    *moniker = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL show) override {
    told.push_back(show ? "OnShowWindow(TRUE)" : "OnShowWindow(FALSE)");
    return S_OK;
  }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {
    told.push_back("OnDataChange");
  }
  STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override {}
  STDMETHODIMP_(void) OnRename(IMoniker*) override {}
  STDMETHODIMP_(void) OnSave() override { told.push_back("OnSave"); }
  STDMETHODIMP_(void) OnClose() override { told.push_back("OnClose"); }

  // What was told since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(told);
    return taken;
  }

 private:
  IStorage* storage_;
};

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
  return {static_cast<CLIPFORMAT>(RegisterClipboardFormatA(DVVIEW_SOURCE_FORMAT_NAME)), nullptr,
          DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

FORMATETC PictureFormat() { return {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT}; }

// The source bytes that `data` offers, empty when it offers none.
std::vector<uint8_t> SourceBytes(IUnknown* data_owner) {
  IDataObject* data = nullptr;
  if (FAILED(data_owner->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) return {};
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

// The picture that `data_owner` offers (a METAFILEPICT the caller frees with
// ReleaseStgMedium), or a medium without one.
STGMEDIUM PictureOf(IUnknown* data_owner) {
  STGMEDIUM medium{};
  IDataObject* data = nullptr;
  if (FAILED(data_owner->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
    return medium;
  }
  FORMATETC format = PictureFormat();
  if (FAILED(data->GetData(&format, &medium))) medium = STGMEDIUM{};
  data->Release();
  return medium;
}

constexpr int kShownWidth = 400;
constexpr int kShownHeight = 160;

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

// How many pixels inside the picture's frame are not white when it is played at the size
// shown; -1 without a picture.
int InkedPixels(IUnknown* data_owner) {
  STGMEDIUM medium = PictureOf(data_owner);
  if (medium.tymed != TYMED_MFPICT) return -1;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kShownWidth, kShownHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, kShownWidth, kShownHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlayPicture(dc, medium.hMetaFilePict);
  ReleaseStgMedium(&medium);
  constexpr int kFrame = 6;  // the frame's band is left out: only the content counts
  int inked = 0;
  for (int y = kFrame; y < kShownHeight - kFrame; ++y) {
    for (int x = kFrame; x < kShownWidth - kFrame; ++x) {
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++inked;
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return inked;
}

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

// Shows the picture of `data_owner` in a window and captures it as NAME.png.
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
  shown_picture = medium.hMetaFilePict;
  HWND window = CreateWindowExW(0, L"DvViewPictureTest", L"Embedded view", WS_OVERLAPPEDWINDOW,
                                40, 40, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  const bool captured = dvtest::CaptureWindow(window, name);
  DestroyWindow(window);
  shown_picture = nullptr;
  ReleaseStgMedium(&medium);
  return captured && dvtest::WriteGallery();
}

// ---- The fixture ------------------------------------------------------------------------------

class ViewServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_EQ(scratch_.Create("viewsrv", dv::scratch::CurrentTestFolderName()), "");
    ASSERT_EQ(dv::scratch::ConnectAsOwner(GetCdp(), scratch_.server(), "Shop"), "");
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(GetCdp(), "CREATE TABLE Items (id INTEGER, name CHAR(20))", &result), 0);
    ASSERT_EQ(SqlExecute(GetCdp(), "INSERT INTO Items VALUES (1, 'first item')", &result), 0);
    ASSERT_EQ(SqlExecute(GetCdp(), "INSERT INTO Items VALUES (2, 'žluťoučký kůň')", &result), 0);
    // COM must find the class in this process: a start of the program would fail.
    ASSERT_EQ(RegisterViewServer("C:\\dorvane-absent\\DVOLE417.exe"), 0);
    recorder_.base.table = &kRecordingTable;
    ASSERT_EQ(RegisterClassFactory(&recorder_), 0);
    ASSERT_TRUE(SUCCEEDED(StgCreateDocfile(nullptr,
                                           STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                               STGM_DELETEONRELEASE,
                                           0, &storage_)));
    site_ = new RecordingSite(storage_);
  }

  void TearDown() override {
    EXPECT_EQ(UnRegisterClassFactory(), 0);
    EXPECT_EQ(UnregisterViewServer(), 0);
    delete site_;
    if (storage_ != nullptr) storage_->Release();
    (void)ServerDisconnect(GetCdp());
    scratch_.Remove();
    OleUninitialize();
  }

  // The embedding, made as a container makes it, caching the picture.
  IOleObject* Embed() {
    FORMATETC picture = PictureFormat();
    IOleObject* object = nullptr;
    const HRESULT made = OleCreate(ViewClass(), IID_IOleObject, OLERENDER_FORMAT, &picture,
                                   site_, storage_, reinterpret_cast<void**>(&object));
    EXPECT_EQ(made, S_OK);
    if (object == nullptr) return nullptr;
    site_->object = object;
    DWORD connection = 0;
    EXPECT_EQ(object->Advise(static_cast<IAdviseSink*>(site_), &connection), S_OK);
    return object;
  }

  // Asks for data changes of the source format.
  void AdviseData(IOleObject* object) {
    IDataObject* data = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)), S_OK);
    FORMATETC format = SourceFormat();
    DWORD connection = 0;
    EXPECT_EQ(data->DAdvise(&format, ADVF_NODATA, static_cast<IAdviseSink*>(site_), &connection),
              S_OK);
    data->Release();
  }

  // The slots called since the last call.
  std::vector<int> TakeSlots() {
    PumpMessages();
    std::vector<int> taken;
    taken.swap(recorder_.slots);
    return taken;
  }

  dv::scratch::ScratchServer scratch_;
  RecordingServer recorder_;
  IStorage* storage_ = nullptr;
  RecordingSite* site_ = nullptr;
};

using Told = std::vector<std::string>;
using Slots = std::vector<int>;

TEST_F(ViewServerTest, ContainerEmbedsChoosesSavesAndTheLastReleaseEndsTheServer) {
  IOleObject* object = Embed();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, site_, 0, nullptr, nullptr), S_OK);
  // Created (the idle timer stopped, the object handed over), then the browser, posted.
  EXPECT_EQ(TakeSlots(), (Slots{8, 4, 5}));
  DvViewObject* served = recorder_.served;
  ASSERT_NE(served, nullptr);
  EXPECT_EQ(served->state, DVVIEW_STATE_RUNNING);
  EXPECT_EQ(CallSlot(served, DVVIEW_SLOT_HAS_SOURCE, 0), 0);
  AdviseData(object);
  site_->Take();

  // A copy of a table: stored, the container told and the object saved.
  const std::string server = scratch_.server();
  ASSERT_EQ(StoreSource(served, server.c_str(), "Shop", "Items", 0, 2), 0);
  EXPECT_EQ(site_->Take(), (Told{"OnDataChange", "SaveObject", "OnSave"}));
  EXPECT_EQ(served->changed, 0);  // the container saved it
  EXPECT_EQ(AskDirty(served), S_FALSE);
  EXPECT_EQ(CallSlot(served, DVVIEW_SLOT_GET_SOURCE_KIND, 0), 0);
  const std::vector<uint8_t> stored = dvview::EncodeSource({server, "Shop", "Items", 0, 2});
  EXPECT_EQ(SourceBytes(object), stored);
  EXPECT_GT(InkedPixels(object), 200);

  // A refused source changes nothing and tells nothing.
  EXPECT_NE(StoreSource(served, server.c_str(), "Shop", "Items", 1, 2), 0);
  EXPECT_NE(StoreSource(served, server.c_str(), nullptr, "Items", 0, 2), 0);
  EXPECT_EQ(site_->Take(), Told{});
  EXPECT_EQ(SourceBytes(object), stored);

  // With a source, a verb edits the object; the program's notices move its fields.
  ASSERT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, site_, 0, nullptr, nullptr), S_OK);
  EXPECT_EQ(TakeSlots(), Slots{6});
  HWND window = reinterpret_cast<HWND>(0x1234);
  CallSlot(served, DVVIEW_SLOT_ATTACH_WINDOW, reinterpret_cast<intptr_t>(window));
  EXPECT_EQ(served->window, window);
  CallSlot(served, DVVIEW_SLOT_CONTENT_CHANGED, 0);
  EXPECT_EQ(served->changed, 1);
  EXPECT_EQ(AskDirty(served), S_OK);
  CallSlot(served, DVVIEW_SLOT_WINDOW_GONE, reinterpret_cast<intptr_t>(window));
  EXPECT_EQ(served->window, nullptr);
  site_->Take();

  // A new view waits for its edit; accepted (27 with 1) it becomes the source, is saved,
  // and the object closes: the container lets it go, the server is told it is gone and
  // ends (slot 2).
  ASSERT_EQ(StoreSource(served, server.c_str(), "Shop", "Items", 0, 0), 0);
  EXPECT_EQ(site_->Take(), Told{});
  EXPECT_EQ(SourceBytes(object), stored);
  CallSlot(served, DVVIEW_SLOT_END_EDIT, 1);
  EXPECT_EQ(site_->Take(),
            (Told{"OnDataChange", "SaveObject", "OnSave", "OnShowWindow(FALSE)", "OnClose"}));
  EXPECT_EQ(TakeSlots(), (Slots{4, 2}));
  EXPECT_EQ(recorder_.served, nullptr);
  site_->object = nullptr;
  object->Release();

  // The stored embedding loads again: the cached picture without the server; run, the
  // object edits its source; a cancel (35) keeps the storage as it was.
  IOleObject* loaded = nullptr;
  ASSERT_EQ(OleLoad(storage_, IID_IOleObject, site_, reinterpret_cast<void**>(&loaded)), S_OK);
  site_->object = loaded;
  EXPECT_GT(InkedPixels(loaded), 200);
  EXPECT_TRUE(CapturePicture(loaded, "dvview_embedded_picture"));
  EXPECT_EQ(TakeSlots(), Slots{});
  DWORD connection = 0;
  ASSERT_EQ(loaded->Advise(static_cast<IAdviseSink*>(site_), &connection), S_OK);
  ASSERT_EQ(loaded->DoVerb(OLEIVERB_SHOW, nullptr, site_, 0, nullptr, nullptr), S_OK);
  EXPECT_EQ(TakeSlots(), (Slots{8, 4, 6}));
  const std::vector<uint8_t> new_view = dvview::EncodeSource({server, "Shop", "Items", 0, 0});
  EXPECT_EQ(SourceBytes(loaded), new_view);
  ASSERT_NE(recorder_.served, nullptr);
  EXPECT_EQ(recorder_.served->state, DVVIEW_STATE_RUNNING);
  site_->Take();
  CallSlot(recorder_.served, DVVIEW_SLOT_CANCEL_EDIT, 0);
  EXPECT_EQ(site_->Take(), (Told{"OnShowWindow(FALSE)", "OnClose"}));
  EXPECT_EQ(TakeSlots(), (Slots{4, 2}));
  site_->object = nullptr;
  loaded->Release();

  IOleObject* again = nullptr;
  ASSERT_EQ(OleLoad(storage_, IID_IOleObject, site_, reinterpret_cast<void**>(&again)), S_OK);
  ASSERT_EQ(OleRun(again), S_OK);
  EXPECT_EQ(SourceBytes(again), new_view);
  again->Close(OLECLOSE_NOSAVE);
  again->Release();
  EXPECT_EQ(TakeSlots(), (Slots{8, 4, 4, 2}));
}

TEST_F(ViewServerTest, DamagedStorageLeavesTheObjectEmpty) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool write;
  } cases[] = {
      {"no stream", {}, false},
      {"wrong magic", {'D', 'V', 'V', 'X', 1, 0, 2, 1, 'S', 1, 'A', 1, 'T'}, true},
      {"trailing byte", {'D', 'V', 'V', 'S', 1, 0, 2, 1, 'S', 1, 'A', 1, 'T', 0}, true},
      {"cut name", {'D', 'V', 'V', 'S', 1, 0, 2, 1, 'S', 1, 'A', 5, 'T'}, true},
  };
  for (const Case& c : cases) {
    IStorage* storage = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr,
                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                   STGM_DELETEONRELEASE,
                               0, &storage),
              S_OK);
    if (c.write) {
      IStream* stream = nullptr;
      ASSERT_EQ(storage->CreateStream(L"DvViewSource",
                                      STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                      &stream),
                S_OK);
      ULONG written = 0;
      stream->Write(c.bytes.data(), static_cast<ULONG>(c.bytes.size()), &written);
      stream->Release();
    }
    IPersistStorage* persist = nullptr;
    ASSERT_EQ(CoCreateInstance(ViewClass(), nullptr, CLSCTX_LOCAL_SERVER, IID_IPersistStorage,
                               reinterpret_cast<void**>(&persist)),
              S_OK)
        << c.name;
    EXPECT_TRUE(FAILED(persist->Load(storage))) << c.name;
    EXPECT_EQ(SourceBytes(persist), std::vector<uint8_t>{}) << c.name;
    ASSERT_NE(recorder_.served, nullptr);
    EXPECT_EQ(CallSlot(recorder_.served, DVVIEW_SLOT_HAS_SOURCE, 0), 0) << c.name;
    // Without a source a verb opens the browser.
    IOleObject* object = nullptr;
    ASSERT_EQ(persist->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
    EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
    object->Release();
    persist->Release();
    storage->Release();
    EXPECT_EQ(TakeSlots(), (Slots{8, 4, 5, 4, 2})) << c.name;
  }
}

}  // namespace
