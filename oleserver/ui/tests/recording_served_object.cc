// The recording served object of the window tests.
#include "recording_served_object.h"

#include <cstring>
#include <utility>

namespace dv::ole {

// Poses as a served object through a function table filled by hand, whose entries are static
// functions that find their recorder again with Of. Slot calls append a line to calls, and slot 34
// also rewrites source_, which Data then hands out as bytes and whose presence lets it give a
// picture. Data and Persist refer back to the recorder and belong to it, whatever the reference
// counts say. The recorder must therefore outlive each pointer that was taken from it.
class RecordingServedObject::Data : public IDataObject {
 public:
  explicit Data(RecordingServedObject& owner) : owner_(owner) {}
  virtual ~Data() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
      *out = static_cast<IDataObject*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The count is fixed at 1 and Release deletes nothing; the recorder's destructor ends this
  // object.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    *medium = {};
    // Windows gives the same id for the same format name, so a caller that registers this name
    // itself gets a matching cfFormat.
    auto source_format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Dorvane View Source"));
    if (format->cfFormat == source_format && (format->tymed & TYMED_HGLOBAL)) {
      // Without a stored source the format is refused, which also avoids allocating a block of
      // zero bytes.
      if (owner_.source_.empty()) return DV_E_FORMATETC;
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, owner_.source_.size());
      std::memcpy(GlobalLock(memory), owner_.source_.data(), owner_.source_.size());
      GlobalUnlock(memory);
      // The medium was zeroed above, so pUnkForRelease is null and the receiver has to free the
      // block, as with ReleaseStgMedium.
      medium->tymed = TYMED_HGLOBAL;
      medium->hGlobal = memory;
      return S_OK;
    }
    // The picture is the same whatever the source says; the source only has to exist.
    if (format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT)) {
      if (owner_.source_.empty()) return DV_E_FORMATETC;
      medium->tymed = TYMED_MFPICT;
      medium->hMetaFilePict = Picture();
      return S_OK;
    }
    return DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  // Two column names over three records, as the view control draws its picture.
  static HMETAFILEPICT Picture() {
    // A null file name keeps the metafile in memory.
    HDC dc = CreateMetaFileW(nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 400, 160, nullptr);
    const wchar_t* lines[] = {L"ID   NÁZEV", L"1    Šroub", L"2    Matice", L"3    Podložka"};
    int y = 4;
    for (const wchar_t* line : lines) {
      TextOutW(dc, 8, y, line, static_cast<int>(wcslen(line)));
      y += 36;
    }
    // Closing ends the recording context and yields the handle that goes into the METAFILEPICT;
    // the receiver of the medium takes over both.
    HMETAFILE bits = CloseMetaFile(dc);
    // In MM_ANISOTROPIC the extents suggest a size in hundredths of a millimetre: 4000 by 1600 is
    // 40 by 16 mm, the same 5:2 shape as the 400 by 160 window.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(memory));
    *picture = {MM_ANISOTROPIC, 4000, 1600, bits};
    GlobalUnlock(memory);
    return memory;
  }

  RecordingServedObject& owner_;
};

// An interface laid out by hand: a caller reads the first pointer as the function table. Only
// entry 4 is filled, IsDirty's place after the three IUnknown methods and GetClassID, so no other
// entry may be called.
class RecordingServedObject::Persist {
 public:
  explicit Persist(RecordingServedObject& owner) : owner_(owner) {
    table_[4] = reinterpret_cast<void*>(&IsDirty);
  }

 private:
  static HRESULT DV_STDCALL IsDirty(Persist* self) { return self->owner_.dirty ? S_OK : S_FALSE; }
  // Takes only the address of table_, which is declared further down; entry 4 is set in the
  // constructor's body, after table_ has been zeroed.
  void* const* vtable_ = table_;  // first: the interface's table
  RecordingServedObject& owner_;
  void* table_[5] = {};
};

// Data and Persist only keep the reference while the recorder is still being built. Slots 3 to 23
// stay null, so a caller may use just 0 to 2 and 24 to 35.
RecordingServedObject::RecordingServedObject()
    : data_(new Data(*this)), persist_(new Persist(*this)) {
  table_[0] = reinterpret_cast<void*>(&QueryInterface);
  table_[1] = reinterpret_cast<void*>(&AddRef);
  table_[2] = reinterpret_cast<void*>(&Release);
  // The slot's number is a template argument because the called function gets no other hint of
  // which entry it was reached through.
  table_[24] = reinterpret_cast<void*>(&Record<24>);
  table_[25] = reinterpret_cast<void*>(&Record<25>);
  table_[26] = reinterpret_cast<void*>(&Record<26>);
  table_[27] = reinterpret_cast<void*>(&Record<27>);
  table_[28] = reinterpret_cast<void*>(&Record<28>);
  table_[29] = reinterpret_cast<void*>(&Record<29>);
  table_[30] = reinterpret_cast<void*>(&Record<30>);
  table_[31] = reinterpret_cast<void*>(&Record<31>);
  table_[32] = reinterpret_cast<void*>(&Record<32>);
  table_[33] = reinterpret_cast<void*>(&Record<33>);
  // Slot 34 takes three names and two numbers, so the one-argument Record can't serve it.
  table_[34] = reinterpret_cast<void*>(&StoreSource);
  table_[35] = reinterpret_cast<void*>(&Record<35>);
  held_.object.table = table_;
  held_.object.persist = persist_;
  held_.object.state = DVVIEW_STATE_LOADED;
  held_.object.flags = 0;
  held_.object.window = nullptr;
  held_.object.changed = 0;
  held_.owner = this;
}

RecordingServedObject::~RecordingServedObject() {
  delete data_;
  delete persist_;
}

// The cast works because object is the first member of Held and so shares its address. Keep it
// first, and pass only pointers that came from served().
RecordingServedObject& RecordingServedObject::Of(DvViewObject* self) {
  return *reinterpret_cast<Held*>(self)->owner;
}

// Slot 27 called with 1 records "slot 27(1)" and returns 0.
template <int kSlot>
intptr_t DV_STDCALL RecordingServedObject::Record(DvViewObject* self, intptr_t argument) {
  Of(self).calls.push_back("slot " + std::to_string(kSlot) + "(" + std::to_string(argument) + ")");
  return 0;
}

// The three names must not be null, since they are joined into strings. The call is recorded
// before the source is replaced.
intptr_t DV_STDCALL RecordingServedObject::StoreSource(DvViewObject* self, const char* server,
                                                       const char* application, const char* object,
                                                       int kind, int mode) {
  RecordingServedObject& owner = Of(self);
  owner.calls.push_back(std::string("slot 34 ") + server + "/" + application + "/" + object + " " +
                        std::to_string(kind) + " " + std::to_string(mode));
  owner.SetSource(server, application, object, kind, mode);
  return 0;
}

// Replaces the old record with a header of seven bytes and three names, each behind one length
// byte, so a name may take at most 255 bytes. "Sklad", "Obchod" and "Nový" take 1+5, 1+6 and 1+5
// bytes (ý is two in UTF-8), which makes 26 in all.
void RecordingServedObject::SetSource(const std::string& server, const std::string& application,
                                      const std::string& object, int kind, int mode) {
  source_ = {'D', 'V', 'V', 'S', 1, static_cast<uint8_t>(kind), static_cast<uint8_t>(mode)};
  for (const std::string* name : {&server, &application, &object}) {
    source_.push_back(static_cast<uint8_t>(name->size()));
    source_.insert(source_.end(), name->begin(), name->end());
  }
}

HRESULT DV_STDCALL RecordingServedObject::QueryInterface(DvViewObject* self, REFIID iid, void** out) {
  if (iid == IID_IDataObject) {
    *out = static_cast<IDataObject*>(Of(self).data_);
    return S_OK;
  }
  if (iid == IID_IUnknown) {
    *out = self;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG DV_STDCALL RecordingServedObject::AddRef(DvViewObject*) { return 1; }
ULONG DV_STDCALL RecordingServedObject::Release(DvViewObject*) { return 1; }

}  // namespace dv::ole
