// The view object's server in the test process, as a container and DVOLE417 use it: the
// class factory registered with a recording callback object, the embedding made by
// OleCreate, the verbs, a source stored through slot 34 against a scratch server, what the
// container is told, the source and the picture through IDataObject, the storage written
// and loaded again, a cancel, a damaged storage, and the release that ends the server.
#include <gtest/gtest.h>
#include <ole2.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "../src/view_source.h"
#include "dvview.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "outside/dvview/testing/test_container_win32.h"

namespace {

using dvview::testing::AdviseData;
using dvview::testing::CapturePicture;
using dvview::testing::InkedPixels;
using dvview::testing::PictureFormat;
using dvview::testing::PumpMessages;
using dvview::testing::RecordingSite;
using dvview::testing::SourceBytes;
using dvview::testing::ViewClass;

// ---- The object server, recorded --------------------------------------------------------

struct RecordingServer {
  DvViewServerCallbacks base;
  std::vector<int> slots;
  std::vector<DWORD> threads;  // the thread of each call
  DvViewObject* served = nullptr;
};

RecordingServer* Of(DvViewServerCallbacks* self) {
  return reinterpret_cast<RecordingServer*>(self);
}

void Record(DvViewServerCallbacks* self, int slot) {
  Of(self)->slots.push_back(slot);
  Of(self)->threads.push_back(GetCurrentThreadId());
}

void* DV_STDCALL RecordMenu(DvViewServerCallbacks* self) {
  Record(self, 0);
  return nullptr;
}
void* DV_STDCALL RecordWindow(DvViewServerCallbacks* self) {
  Record(self, 1);
  return nullptr;
}
intptr_t DV_STDCALL RecordRelease(DvViewServerCallbacks* self) {
  Record(self, 2);
  return 0;
}
void DV_STDCALL RecordServed(DvViewServerCallbacks* self, void* object) {
  Record(self, 4);
  Of(self)->served = static_cast<DvViewObject*>(object);
}
void DV_STDCALL RecordBrowser(DvViewServerCallbacks* self) {
  Record(self, 5);
}
void DV_STDCALL RecordActivate(DvViewServerCallbacks* self) {
  Record(self, 6);
}
intptr_t DV_STDCALL RecordNotify(DvViewServerCallbacks* self, intptr_t, intptr_t) {
  Record(self, 7);
  return 0;
}
void DV_STDCALL RecordStopTimer(DvViewServerCallbacks* self) {
  Record(self, 8);
}

const DvViewServerCallbackTable kRecordingTable = {RecordMenu,     RecordWindow, RecordRelease,
                                                   nullptr,        RecordServed, RecordBrowser,
                                                   RecordActivate, RecordNotify, RecordStopTimer};

// The served object's operations as the object server calls them.
using SlotOperation = intptr_t(DV_STDCALL*)(DvViewObject*, intptr_t);
using StoreOperation = intptr_t(DV_STDCALL*)(DvViewObject*, const char*, const char*, const char*,
                                             int, int);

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
    ASSERT_TRUE(SUCCEEDED(StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
        &storage_)));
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
    const HRESULT made = OleCreate(ViewClass(), IID_IOleObject, OLERENDER_FORMAT, &picture, site_,
                                   storage_, reinterpret_cast<void**>(&object));
    EXPECT_EQ(made, S_OK);
    if (object == nullptr) return nullptr;
    site_->object = object;
    DWORD connection = 0;
    EXPECT_EQ(object->Advise(static_cast<IAdviseSink*>(site_), &connection), S_OK);
    return object;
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
  AdviseData(object, site_);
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
    ASSERT_EQ(
        StgCreateDocfile(nullptr,
                         STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                         0, &storage),
        S_OK);
    if (c.write) {
      IStream* stream = nullptr;
      ASSERT_EQ(
          storage->CreateStream(L"DvViewSource", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0,
                                0, &stream),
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

TEST_F(ViewServerTest, ALastReleaseOnAnotherThreadReachesTheServerOnItsOwn) {
  IOleObject* object = nullptr;
  ASSERT_EQ(CoCreateInstance(ViewClass(), nullptr, CLSCTX_LOCAL_SERVER, IID_IOleObject,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  // A lock of the factory keeps the server after the object goes.
  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(ViewClass(), CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(TakeSlots(), (Slots{8, 4}));
  std::thread([object] { object->Release(); }).join();
  EXPECT_EQ(TakeSlots(), Slots{4});  // the object is gone, the server stays
  std::thread([factory] { factory->LockServer(FALSE); }).join();
  EXPECT_EQ(TakeSlots(), Slots{2});
  for (DWORD thread : recorder_.threads) EXPECT_EQ(thread, GetCurrentThreadId());
  factory->Release();
}

}  // namespace
