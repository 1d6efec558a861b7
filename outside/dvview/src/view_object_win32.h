// The served view object: IOleObject (its table followed by the view's own operations, as
// DvViewObject gives them), IDataObject (the picture as CF_METAFILEPICT, the source under
// DVVIEW_SOURCE_FORMAT_NAME) and IPersistStorage (the DvViewSource stream), over the rules
// of ViewObjectModel.
#pragma once

#include <ole2.h>
#include <windows.h>

#include <cstdint>
#include <optional>

#include "source_preview.h"
#include "view_object_model.h"

namespace dvview {

// The head of the object that the object server sees: IOleObject's table followed by the
// operations at slots 24 to 35, then the fields of ViewObjectModel (DvViewObject).
class ViewObjectHead : public IOleObject {
 public:
  virtual intptr_t STDMETHODCALLTYPE GetSourceKind(intptr_t unused) = 0;    // 24
  virtual intptr_t STDMETHODCALLTYPE SaveToContainer(intptr_t unused) = 0;  // 25
  virtual intptr_t STDMETHODCALLTYPE HasSource(intptr_t unused) = 0;        // 26
  virtual intptr_t STDMETHODCALLTYPE EndEdit(intptr_t accepted) = 0;        // 27
  virtual intptr_t STDMETHODCALLTYPE ContentChanged(intptr_t unused) = 0;   // 28
  virtual intptr_t STDMETHODCALLTYPE WindowShown(intptr_t unused) = 0;      // 29
  virtual intptr_t STDMETHODCALLTYPE WindowGone(intptr_t window) = 0;       // 30
  virtual intptr_t STDMETHODCALLTYPE Renamed(intptr_t unused) = 0;          // 31
  virtual intptr_t STDMETHODCALLTYPE WindowClosing(intptr_t unused) = 0;    // 32
  virtual intptr_t STDMETHODCALLTYPE AttachWindow(intptr_t window) = 0;     // 33
  virtual intptr_t STDMETHODCALLTYPE StoreSource(const char* server, const char* application,
                                                 const char* object, int kind,
                                                 int mode) = 0;        // 34
  virtual intptr_t STDMETHODCALLTYPE CancelEdit(intptr_t unused) = 0;  // 35

  ViewObjectModel model;  // right after the table: the object server reads its fields
};

// The class id of DVVIEW_CLASS_ID_TEXT.
const CLSID& ViewClassId();

class ServedObject final : public ViewObjectHead, public IDataObject, public IPersistStorage {
 public:
  // A new object with one reference.
  static ServedObject* Create();
  // Destroys an object whose last reference went (PostObjectGone).
  static void Destroy(ServedObject* object);

  // The pointer the object server receives (slot 4).
  DvViewObject* ForServer();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  STDMETHODIMP GetClientSite(IOleClientSite** site) override;
  STDMETHODIMP SetHostNames(LPCOLESTR application, LPCOLESTR document) override;
  STDMETHODIMP Close(DWORD save_option) override;
  STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
  STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;
  STDMETHODIMP DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,
                      LPCRECT rect) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
  STDMETHODIMP Update() override;
  STDMETHODIMP IsUpToDate() override;
  STDMETHODIMP GetUserClassID(CLSID* id) override;
  STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
  STDMETHODIMP Unadvise(DWORD connection) override;
  STDMETHODIMP EnumAdvise(IEnumSTATDATA** advises) override;
  STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
  STDMETHODIMP SetColorScheme(LOGPALETTE* palette) override;

  // The view's own operations.
  intptr_t STDMETHODCALLTYPE GetSourceKind(intptr_t unused) override;
  intptr_t STDMETHODCALLTYPE SaveToContainer(intptr_t unused) override;
  intptr_t STDMETHODCALLTYPE HasSource(intptr_t unused) override;
  intptr_t STDMETHODCALLTYPE EndEdit(intptr_t accepted) override;
  intptr_t STDMETHODCALLTYPE ContentChanged(intptr_t unused) override;
  intptr_t STDMETHODCALLTYPE WindowShown(intptr_t unused) override;
  intptr_t STDMETHODCALLTYPE WindowGone(intptr_t window) override;
  intptr_t STDMETHODCALLTYPE Renamed(intptr_t unused) override;
  intptr_t STDMETHODCALLTYPE WindowClosing(intptr_t unused) override;
  intptr_t STDMETHODCALLTYPE AttachWindow(intptr_t window) override;
  intptr_t STDMETHODCALLTYPE StoreSource(const char* server, const char* application,
                                         const char* object, int kind, int mode) override;
  intptr_t STDMETHODCALLTYPE CancelEdit(intptr_t unused) override;

  // IDataObject
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
  STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  STDMETHODIMP QueryGetData(FORMATETC* format) override;
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
  STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                       DWORD* connection) override;
  STDMETHODIMP DUnadvise(DWORD connection) override;
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA** advises) override;

  // IPersistStorage
  STDMETHODIMP GetClassID(CLSID* id) override;
  STDMETHODIMP IsDirty() override;
  STDMETHODIMP InitNew(IStorage* storage) override;
  STDMETHODIMP Load(IStorage* storage) override;
  STDMETHODIMP Save(IStorage* storage, BOOL same_as_load) override;
  STDMETHODIMP SaveCompleted(IStorage* storage) override;
  STDMETHODIMP HandsOffStorage() override;

 private:
  ServedObject();
  ~ServedObject();

  // Tells the container what `notices` hold, in their order.
  void Tell(const Notices& notices);
  // Reads the picture's records again after the source changed.
  void ReadPreview();
  // Which of the object's formats `format` asks for: 1 the picture, 2 the source, 0 none.
  int FormatOf(const FORMATETC* format) const;

  LONG references_ = 1;
  IOleClientSite* site_ = nullptr;
  IOleAdviseHolder* advise_holder_ = nullptr;
  IDataAdviseHolder* data_advise_holder_ = nullptr;
  IStorage* storage_ = nullptr;
  std::optional<SourcePreview> preview_;  // none: the source's records cannot be read
};

}  // namespace dvview
