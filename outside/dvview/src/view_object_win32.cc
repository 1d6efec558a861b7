// The served view object's OLE interfaces.
#include "view_object_win32.h"

#include <shlobj.h>

#include <cstddef>
#include <string>
#include <vector>

#include "picture_layout.h"
#include "picture_win32.h"
#include "server_process_win32.h"

namespace dvview {

// The object server reads the fields in place, right after the table.
static_assert(offsetof(DvViewObject, persist) == sizeof(void*) + offsetof(ObjectFields, persist));
// With 8-byte pointers, state sits at offset 8 in ObjectFields, behind persist, and so at 16 in
// DvViewObject, behind the table pointer as well. A field moved on one side alone stops the build
// here.
static_assert(offsetof(DvViewObject, state) == sizeof(void*) + offsetof(ObjectFields, state));
static_assert(offsetof(DvViewObject, flags) == sizeof(void*) + offsetof(ObjectFields, flags));
static_assert(offsetof(DvViewObject, window) == sizeof(void*) + offsetof(ObjectFields, window));
static_assert(offsetof(DvViewObject, changed) == sizeof(void*) + offsetof(ObjectFields, changed));

namespace {

// A DvViewSource stream is never longer: the header and three names of at most 31 bytes.
constexpr ULONG kSourceStreamMax = 7 + 3 * (1 + kSourceNameMax);
// The formats count from 1 because FormatOf returns 0 for a format the object does not offer.
constexpr int kFormatPicture = 1;
constexpr int kFormatSource = 2;

// The name is registered once, on the first call; Windows gives each program that registers the
// same name the same number, so the container can ask for it.
CLIPFORMAT SourceFormat() {
  static const CLIPFORMAT format =
      static_cast<CLIPFORMAT>(RegisterClipboardFormatA(DVVIEW_SOURCE_FORMAT_NAME));
  return format;
}

// OLE wants a wide name, so the narrow characters are widened one by one, which is right for plain
// ASCII only. The - 1 leaves out the closing zero: 13 bytes become 12 characters.
const std::wstring& SourceStreamName() {
  static const std::wstring name(kSourceStreamName,
                                 kSourceStreamName + sizeof(kSourceStreamName) - 1);
  return name;
}

template <typename T>
void Replace(T** slot, T* value) {
  // The new value is referenced before the old one is released: if both are the same object, the
  // other order could destroy it in between.
  if (value != nullptr) value->AddRef();
  if (*slot != nullptr) (*slot)->Release();
  *slot = value;
}

}  // namespace

const CLSID& ViewClassId() {
  static const CLSID id = [] {
    CLSID parsed{};
    wchar_t text[] = L"" DVVIEW_CLASS_ID_TEXT;
    CLSIDFromString(text, &parsed);
    return parsed;
  }();
  return id;
}

// The count starts at 1, and that reference belongs to the caller, who gives it back with Release.
ServedObject* ServedObject::Create() {
  return new ServedObject();
}

void ServedObject::Destroy(ServedObject* object) {
  delete object;
}

ServedObject::ServedObject() {
  // The cast picks the IPersistStorage part, which has its own table and lies at another address
  // than the object's start. A plain this stored as void* would hand the server the wrong table.
  model.fields.persist = static_cast<IPersistStorage*>(this);
  BeginServerUse();
}

// Replace with null gives back each held reference. The type is spelled out because nullptr alone
// does not let the template deduce it. EndServerUse pairs with the constructor's BeginServerUse,
// once for each object.
ServedObject::~ServedObject() {
  Replace<IOleClientSite>(&site_, nullptr);
  Replace<IOleAdviseHolder>(&advise_holder_, nullptr);
  Replace<IDataAdviseHolder>(&data_advise_holder_, nullptr);
  Replace<IStorage>(&storage_, nullptr);
  EndServerUse();
}

// The pointer is that of the head, whose table pointer and model fields lie as DvViewObject lays
// them out; the assertions at the top of the file hold the two together.
DvViewObject* ServedObject::ForServer() {
  return reinterpret_cast<DvViewObject*>(static_cast<ViewObjectHead*>(this));
}

// ---- IUnknown ---------------------------------------------------------------------------

STDMETHODIMP ServedObject::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // IUnknown is answered with the IOleObject pointer each time, as COM compares IUnknown pointers
  // to tell whether two interfaces belong to one object. The casts matter because each base has
  // its own table.
  if (iid == IID_IUnknown || iid == IID_IOleObject) {
    *out = static_cast<IOleObject*>(this);
  } else if (iid == IID_IDataObject) {
    *out = static_cast<IDataObject*>(this);
  } else if (iid == IID_IPersistStorage || iid == IID_IPersist) {
    *out = static_cast<IPersistStorage*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) ServedObject::AddRef() {
  return InterlockedIncrement(&references_);
}

STDMETHODIMP_(ULONG) ServedObject::Release() {
  // The count left is kept in a local, since the object may already be destroyed on the server's
  // thread when this call returns its result.
  const LONG left = InterlockedDecrement(&references_);
  // The last release may come on a COM thread: the object ends on the server's thread.
  if (left == 0) PostObjectGone(this);
  return static_cast<ULONG>(left);
}

// ---- What the container is told -----------------------------------------------------------

void ServedObject::Tell(const Notices& notices) {
  AddRef();  // the container may release the object while it is told
  if (notices.data_changed && data_advise_holder_ != nullptr) {
    data_advise_holder_->SendOnDataChange(static_cast<IDataObject*>(this), 0, 0);
  }
  // A container commonly answers SaveObject by calling Save and SaveCompleted on this object
  // before it returns, so the model must hold its new state before Tell is called.
  if (notices.save && site_ != nullptr) site_->SaveObject();
  if (notices.shown && site_ != nullptr) site_->OnShowWindow(TRUE);
  if (notices.hidden && site_ != nullptr) site_->OnShowWindow(FALSE);
  // Closing is told last, so that a container which drops the object on OnClose has been asked to
  // save it first.
  if (notices.closed && advise_holder_ != nullptr) advise_holder_->SendOnClose();
  // This may be the last reference, so callers leave the members alone after Tell.
  Release();
}

void ServedObject::ReadPreview() {
  // The old records go first: if there is no connection or the read fails, the picture shows no
  // records instead of those of an earlier source.
  preview_.reset();
  if (!model.source()) return;
  void* connection = GetCdp();
  SourcePreview preview;
  if (connection != nullptr && ReadSourcePreview(connection, *model.source(), &preview) == 0) {
    preview_ = std::move(preview);
  }
}

// ---- IOleObject ---------------------------------------------------------------------------

STDMETHODIMP ServedObject::SetClientSite(IOleClientSite* site) {
  Replace(&site_, site);
  return S_OK;
}

STDMETHODIMP ServedObject::GetClientSite(IOleClientSite** site) {
  if (site == nullptr) return E_POINTER;
  *site = site_;
  // The caller gets a reference of its own. Without a site the call still succeeds, with a null
  // pointer.
  if (site_ != nullptr) site_->AddRef();
  return S_OK;
}

STDMETHODIMP ServedObject::SetHostNames(LPCOLESTR application, LPCOLESTR document) {
  return S_OK;
}

STDMETHODIMP ServedObject::Close(DWORD save_option) {
  // OLECLOSE_SAVEIFDIRTY and any value not tested below end as kIfDirty.
  CloseSave save = CloseSave::kIfDirty;
  if (save_option == OLECLOSE_NOSAVE) save = CloseSave::kNo;
  if (save_option == OLECLOSE_PROMPTSAVE) save = CloseSave::kPrompt;
  Tell(model.Close(save));
  return S_OK;
}

STDMETHODIMP ServedObject::SetMoniker(DWORD which, IMoniker* moniker) {
  return E_NOTIMPL;
}

STDMETHODIMP ServedObject::GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) {
  if (moniker != nullptr) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP ServedObject::InitFromData(IDataObject* data, BOOL creation, DWORD reserved) {
  return E_NOTIMPL;
}

STDMETHODIMP ServedObject::GetClipboardData(DWORD reserved, IDataObject** data) {
  if (data != nullptr) *data = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP ServedObject::DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index,
                                  HWND parent, LPCRECT rect) {
  // The verb alone decides; the site, parent window and rectangle passed here are not used, as the
  // object is not activated in place.
  const VerbAnswer answer = model.DoVerb(verb);
  if (answer.result == VerbResult::kRefused) return E_NOTIMPL;
  // Posted: the browser and the view's window run after the container's call returns.
  PostServerCall(answer.call);
  // OLEOBJ_S_INVALIDVERB is a success code: it tells the container that the verb was unknown and
  // that the primary verb was taken in its place.
  return answer.result == VerbResult::kDoneAsPrimary ? OLEOBJ_S_INVALIDVERB : S_OK;
}

STDMETHODIMP ServedObject::EnumVerbs(IEnumOLEVERB** verbs) {
  // This code sends the caller to the registry for the verbs, so the class's registration must
  // list them.
  return OLE_S_USEREG;
}

STDMETHODIMP ServedObject::Update() {
  return S_OK;
}

STDMETHODIMP ServedObject::IsUpToDate() {
  return S_OK;
}

STDMETHODIMP ServedObject::GetUserClassID(CLSID* id) {
  return GetClassID(id);
}

STDMETHODIMP ServedObject::GetUserType(DWORD form, LPOLESTR* type) {
  return OLE_S_USEREG;
}

STDMETHODIMP ServedObject::SetExtent(DWORD aspect, SIZEL* size) {
  // The picture's size follows its content.
  return aspect == DVASPECT_CONTENT ? S_OK : E_FAIL;
}

STDMETHODIMP ServedObject::GetExtent(DWORD aspect, SIZEL* size) {
  if (size == nullptr) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return E_FAIL;
  // GetData builds its layout from the same source and preview, so the size reported here matches
  // the picture drawn. A missing source or preview is passed as null.
  const PictureLayout layout =
      LayoutPicture(model.source() ? &*model.source() : nullptr, preview_ ? &*preview_ : nullptr);
  *size = PictureExtent(layout);
  return S_OK;
}

STDMETHODIMP ServedObject::Advise(IAdviseSink* sink, DWORD* connection) {
  // The holder is made by the first Advise. Until then Unadvise answers that there is no such
  // connection, and Tell and SaveCompleted skip it.
  if (advise_holder_ == nullptr && FAILED(CreateOleAdviseHolder(&advise_holder_))) {
    return E_OUTOFMEMORY;
  }
  return advise_holder_->Advise(sink, connection);
}

STDMETHODIMP ServedObject::Unadvise(DWORD connection) {
  return advise_holder_ == nullptr ? OLE_E_NOCONNECTION : advise_holder_->Unadvise(connection);
}

STDMETHODIMP ServedObject::EnumAdvise(IEnumSTATDATA** advises) {
  if (advises == nullptr) return E_POINTER;
  *advises = nullptr;
  return advise_holder_ == nullptr ? S_OK : advise_holder_->EnumAdvise(advises);
}

STDMETHODIMP ServedObject::GetMiscStatus(DWORD aspect, DWORD* status) {
  if (status == nullptr) return E_POINTER;
  *status = 0;
  return S_OK;
}

STDMETHODIMP ServedObject::SetColorScheme(LOGPALETTE* palette) {
  return E_NOTIMPL;
}

// ---- The view's own operations ------------------------------------------------------------

intptr_t STDMETHODCALLTYPE ServedObject::GetSourceKind(intptr_t unused) {
  // The kinds start at 0 (a table), so no source needs a value outside them.
  return model.source() ? model.source()->kind : -1;
}

intptr_t STDMETHODCALLTYPE ServedObject::SaveToContainer(intptr_t unused) {
  Tell(model.Save());
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::HasSource(intptr_t unused) {
  return model.source() ? 1 : 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::EndEdit(intptr_t accepted) {
  const Notices notices = model.EndEdit(accepted != 0);
  // The preview is read before the container is told, because it may ask for the picture from
  // within the notification.
  if (notices.data_changed) ReadPreview();
  Tell(notices);
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::ContentChanged(intptr_t unused) {
  Tell(model.ContentChanged());
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::WindowShown(intptr_t unused) {
  Tell(model.WindowShown());
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::WindowGone(intptr_t window) {
  model.WindowGone(reinterpret_cast<void*>(window));
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::Renamed(intptr_t unused) {
  // The model is not touched: the picture is read and announced anew, but the changed flag stays
  // as it was.
  ReadPreview();
  Notices notices;
  notices.data_changed = true;
  Tell(notices);
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::WindowClosing(intptr_t unused) {
  Tell(model.WindowClosing());
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::AttachWindow(intptr_t window) {
  model.AttachWindow(reinterpret_cast<void*>(window));
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::StoreSource(const char* server, const char* application,
                                                     const char* object, int kind, int mode) {
  // A std::string cannot be built from null, so this comes before the source is put together. The
  // operation returns 1 when refused and 0 when accepted.
  if (server == nullptr || application == nullptr || object == nullptr) return 1;
  Notices notices;
  if (!model.StoreSource({server, application, object, kind, mode}, &notices)) return 1;
  // A new view only waits for its edit at this point, so the stored source and its picture stay as
  // they are.
  if (notices.data_changed) ReadPreview();
  Tell(notices);
  return 0;
}

intptr_t STDMETHODCALLTYPE ServedObject::CancelEdit(intptr_t unused) {
  Tell(model.CancelEdit());
  return 0;
}

// ---- IDataObject --------------------------------------------------------------------------

int ServedObject::FormatOf(const FORMATETC* format) const {
  if (format == nullptr || format->dwAspect != DVASPECT_CONTENT) return 0;
  // tymed is a set of bits, so one shared bit is enough: a request for TYMED_MFPICT or
  // TYMED_HGLOBAL together still gets the picture.
  if (format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT) != 0) {
    return kFormatPicture;
  }
  if (format->cfFormat == SourceFormat() && (format->tymed & TYMED_HGLOBAL) != 0) {
    return kFormatSource;
  }
  return 0;
}

STDMETHODIMP ServedObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (medium == nullptr) return E_POINTER;
  *medium = STGMEDIUM{};
  const int which = FormatOf(format);
  if (which == kFormatPicture) {
    const PictureLayout layout =
        LayoutPicture(model.source() ? &*model.source() : nullptr, preview_ ? &*preview_ : nullptr);
    HGLOBAL picture = DrawPicture(layout);
    if (picture == nullptr) return E_OUTOFMEMORY;
    // pUnkForRelease stays null from the clearing above, which makes the receiver the owner of the
    // handle, to be freed with ReleaseStgMedium.
    medium->tymed = TYMED_MFPICT;
    medium->hMetaFilePict = picture;
    return S_OK;
  }
  if (which != kFormatSource) return DV_E_FORMATETC;
  // These are the same bytes that Save writes to the storage; they are empty while no source is
  // stored.
  const std::vector<uint8_t> bytes = model.SaveBytes();
  if (bytes.empty()) return OLE_E_BLANK;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory == nullptr) return E_OUTOFMEMORY;
  memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = memory;
  return S_OK;
}

STDMETHODIMP ServedObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  return DV_E_FORMATETC;
}

STDMETHODIMP ServedObject::QueryGetData(FORMATETC* format) {
  const int which = FormatOf(format);
  // GetData gives the same answer for a source that is not there yet.
  if (which == kFormatSource && !model.source()) return OLE_E_BLANK;
  return which != 0 ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP ServedObject::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) {
  if (canonical == nullptr) return E_POINTER;
  if (format != nullptr) *canonical = *format;
  canonical->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP ServedObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
  return E_NOTIMPL;
}

STDMETHODIMP ServedObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
  if (formats == nullptr) return E_POINTER;
  *formats = nullptr;
  if (direction != DATADIR_GET) return E_NOTIMPL;
  FORMATETC offered[] = {
      {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT},
      {SourceFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
  };
  // The count hides the source format while there is no source, so the picture must stay first in
  // the array.
  return SHCreateStdEnumFmtEtc(model.source() ? 2 : 1, offered, formats);
}

STDMETHODIMP ServedObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                   DWORD* connection) {
  if (data_advise_holder_ == nullptr && FAILED(CreateDataAdviseHolder(&data_advise_holder_))) {
    return E_OUTOFMEMORY;
  }
  return data_advise_holder_->Advise(static_cast<IDataObject*>(this), format, flags, sink,
                                     connection);
}

STDMETHODIMP ServedObject::DUnadvise(DWORD connection) {
  return data_advise_holder_ == nullptr ? OLE_E_NOCONNECTION
                                        : data_advise_holder_->Unadvise(connection);
}

STDMETHODIMP ServedObject::EnumDAdvise(IEnumSTATDATA** advises) {
  if (advises == nullptr) return E_POINTER;
  *advises = nullptr;
  return data_advise_holder_ == nullptr ? S_OK : data_advise_holder_->EnumAdvise(advises);
}

// ---- IPersistStorage ------------------------------------------------------------------------

STDMETHODIMP ServedObject::GetClassID(CLSID* id) {
  if (id == nullptr) return E_POINTER;
  *id = ViewClassId();
  return S_OK;
}

STDMETHODIMP ServedObject::IsDirty() {
  return model.IsDirty() ? S_OK : S_FALSE;
}

STDMETHODIMP ServedObject::InitNew(IStorage* storage) {
  if (storage == nullptr) return E_POINTER;
  // A held storage marks the object as already set up; InitNew and Load both refuse a second one.
  if (storage_ != nullptr) return CO_E_ALREADYINITIALIZED;
  Replace(&storage_, storage);
  model.InitNew();
  preview_.reset();
  return S_OK;
}

STDMETHODIMP ServedObject::Load(IStorage* storage) {
  if (storage == nullptr) return E_POINTER;
  if (storage_ != nullptr) return CO_E_ALREADYINITIALIZED;
  // The object is emptied before anything is read, so a failure further down leaves it without
  // source, preview or storage, and Load can be called again.
  model.InitNew();
  preview_.reset();
  IStream* stream = nullptr;
  HRESULT result = storage->OpenStream(SourceStreamName().c_str(), nullptr,
                                       STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(result)) return result;
  // One byte past the longest stream tells a stream with trailing bytes.
  std::vector<uint8_t> bytes(kSourceStreamMax + 1);
  ULONG read = 0;
  result = stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  stream->Release();
  if (FAILED(result)) return result;
  // The longest whole stream has 7 + 3 * 32 = 103 bytes and the buffer 104. A stream of 110 bytes
  // is read as 104, more than any valid one, and is refused.
  bytes.resize(read);
  if (!model.Load(bytes)) return STG_E_DOCFILECORRUPT;
  Replace(&storage_, storage);
  ReadPreview();
  return S_OK;
}

STDMETHODIMP ServedObject::Save(IStorage* storage, BOOL same_as_load) {
  if (storage == nullptr) return E_POINTER;
  // Save neither keeps the storage nor clears the changed flag; both wait for SaveCompleted, as
  // the container may be saving a copy elsewhere.
  const std::vector<uint8_t> bytes = model.SaveBytes();
  if (bytes.empty()) {
    // A stream from an earlier save must not outlive its source. The result is not looked at,
    // since there may be no such stream.
    storage->DestroyElement(SourceStreamName().c_str());
    return S_OK;
  }
  IStream* stream = nullptr;
  // STGM_CREATE replaces an existing stream. Written over in place, a shorter source would keep
  // the tail of a longer one, and Load refuses trailing bytes.
  HRESULT result = storage->CreateStream(
      SourceStreamName().c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
  if (FAILED(result)) return result;
  ULONG written = 0;
  result = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Release();
  if (FAILED(result)) return result;
  return written == bytes.size() ? S_OK : STG_E_WRITEFAULT;
}

STDMETHODIMP ServedObject::SaveCompleted(IStorage* storage) {
  // Null means that the object goes on with the storage it has; after HandsOffStorage the
  // container passes the storage to use here.
  if (storage != nullptr) Replace(&storage_, storage);
  model.SaveCompleted();
  // The sinks are told after the flag is cleared, so one that asks IsDirty in reply sees the saved
  // state.
  if (advise_holder_ != nullptr) advise_holder_->SendOnSave();
  return S_OK;
}

STDMETHODIMP ServedObject::HandsOffStorage() {
  Replace<IStorage>(&storage_, nullptr);
  return S_OK;
}

}  // namespace dvview
