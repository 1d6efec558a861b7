// A container for the tests of the embedded view object, in the server's process or across
// processes: its site and advise sink record what the object tells it, and helpers read
// the object's source and picture as a container does. Windows only.
#pragma once

#include <ole2.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dvview::testing {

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

// Dispatches the thread's waiting messages.
void PumpMessages();
// Dispatches messages until `done` answers true (true) or `limit_ms` have passed (false):
// a bound on waiting for another process, not a measure of speed.
bool PumpUntil(const std::function<bool()>& done, DWORD limit_ms);

CLSID ViewClass();
FORMATETC SourceFormat();   // "Dorvane View Source" in global memory
FORMATETC PictureFormat();  // CF_METAFILEPICT

// Asks `object` for data changes of the source format, told to `site`.
void AdviseData(IOleObject* object, RecordingSite* site);

// The source bytes that `data_owner` offers, empty when it offers none.
std::vector<uint8_t> SourceBytes(IUnknown* data_owner);

// The picture that `data_owner` offers (a METAFILEPICT the caller frees with
// ReleaseStgMedium), or a medium without one.
STGMEDIUM PictureOf(IUnknown* data_owner);

// How many pixels inside the picture's frame are not white when it is played at the size
// shown; -1 without a picture.
int InkedPixels(IUnknown* data_owner);

// Shows the picture of `data_owner` in a window, as a container draws its embedding, and
// captures it as NAME.png of the screenshot folder (and the gallery). False without a
// picture or when the capture fails.
bool CapturePicture(IUnknown* data_owner, const std::string& name);

}  // namespace dvview::testing
