// The view class's factory, registered with COM for the object server's process, and the
// message-only window through which calls reach the thread that registered it.
#include <ole2.h>
#include <windows.h>

#include "dvview.h"
#include "server_process_win32.h"
#include "view_object_win32.h"

namespace dvview {

namespace {

// Posted to the server's window.
constexpr UINT kServerCallMessage = WM_APP + 1;    // wParam: the ServerCall
constexpr UINT kObjectGoneMessage = WM_APP + 2;    // lParam: the ServedObject
constexpr UINT kServerUnusedMessage = WM_APP + 3;  // the last use ended
constexpr wchar_t kWindowClass[] = L"DvViewServerWindow";

// A non-null callbacks marks a standing registration: RegisterClassFactory refuses a second one
// and CreateInstance fails without it. The uses count is changed only through Interlocked calls
// because references can end on other threads.
struct ServerProcess {
  DvViewServerCallbacks* callbacks = nullptr;
  HWND window = nullptr;
  DWORD cookie = 0;
  ServedObject* served = nullptr;  // the object the server was last handed
  LONG uses = 0;                   // live objects and the factory's locks
};

ServerProcess server;

// Without a window there is no thread to reach, and the message is dropped.
void Post(UINT message, WPARAM w, LPARAM l) {
  if (server.window != nullptr) PostMessageW(server.window, message, w, l);
}

// Runs on the thread that created the window, which is the registering one. The callbacks are read
// afresh for each message, so once UnRegisterClassFactory has cleared them, objects are still
// destroyed here but the server hears nothing.
LRESULT CALLBACK ServerWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  DvViewServerCallbacks* callbacks = server.callbacks;
  switch (message) {
    case kServerCallMessage:
      if (callbacks == nullptr) return 0;
      if (static_cast<ServerCall>(w) == ServerCall::kShowBrowser) {
        callbacks->table->show_browser(callbacks);
      } else if (static_cast<ServerCall>(w) == ServerCall::kActivate) {
        callbacks->table->activate_served_object(callbacks);
      }
      return 0;
    case kObjectGoneMessage: {
      auto* object = reinterpret_cast<ServedObject*>(l);
      // Only the object handed over last is taken back from the server. An older one that a later
      // CreateInstance replaced goes quietly, since slot 4 with null would take the newer object
      // away.
      if (object == server.served) {
        server.served = nullptr;
        if (callbacks != nullptr) callbacks->table->set_served_object(callbacks, nullptr);
      }
      // Comes after slot 4, so the server has been told to let go of the pointer before the object
      // disappears.
      ServedObject::Destroy(object);
      return 0;
    }
    // The count may have risen again between posting and dispatch: it falls from 1 to 0, the
    // message is posted, a new object makes it 1, and slot 2 must not run. The exchange of 0 for 0
    // changes nothing and serves as an atomic read.
    case kServerUnusedMessage:
      // A use that began meanwhile keeps the server.
      if (callbacks != nullptr && InterlockedCompareExchange(&server.uses, 0, 0) == 0) {
        callbacks->table->forward_release(callbacks);
      }
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

class ViewClassFactory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  // One factory for the process's life: references change nothing.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    DvViewServerCallbacks* callbacks = server.callbacks;
    if (callbacks == nullptr) return E_UNEXPECTED;
    ServedObject* object = ServedObject::Create();
    // On success this adds the caller's reference to the one held from creation.
    const HRESULT result = object->QueryInterface(iid, out);
    if (SUCCEEDED(result)) {
      callbacks->table->stop_idle_timer(callbacks);
      // Remembered so that the later kObjectGoneMessage for this object is recognised and answered
      // with slot 4 and null.
      server.served = object;
      callbacks->table->set_served_object(callbacks, object->ForServer());
    }
    // Gives up the creation reference. After a successful QueryInterface the caller's reference
    // keeps the object alive; after a failed one nothing else holds it.
    object->Release();
    return result;
  }

  // Locks share one counter with the live objects: with one object and one lock, slot 2 is posted
  // only after both have ended.
  STDMETHODIMP LockServer(BOOL lock) override {
    if (lock) {
      BeginServerUse();
    } else {
      EndServerUse();
    }
    return S_OK;
  }
};

ViewClassFactory factory;

bool CreateServerWindow() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = ServerWindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kWindowClass;
  // The window class is not unregistered with the window, so a second registration in the same
  // process finds it present and goes on.
  if (RegisterClassW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  server.window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, nullptr);
  return server.window != nullptr;
}

}  // namespace

// Posting returns at once, so the caller does not wait for the browser or the activation to
// finish.
void PostServerCall(ServerCall call) {
  if (call != ServerCall::kNone) Post(kServerCallMessage, static_cast<WPARAM>(call), 0);
}

void BeginServerUse() {
  InterlockedIncrement(&server.uses);
}

// The decrement returns the new count, so only the call that brings it to zero posts. The window
// procedure checks the count again.
void EndServerUse() {
  if (InterlockedDecrement(&server.uses) == 0) Post(kServerUnusedMessage, 0, 0);
}

// The caller must not touch the object afterwards: it may be destroyed before this returns, or at
// any time once the message is posted.
void PostObjectGone(ServedObject* object) {
  if (server.window != nullptr) {
    PostMessageW(server.window, kObjectGoneMessage, 0, reinterpret_cast<LPARAM>(object));
  } else {
    ServedObject::Destroy(object);  // no server thread left to wait for
  }
}

}  // namespace dvview

using dvview::server;

DVVIEW_API DvResult DV_STDCALL RegisterClassFactory(void* callbacks) {
  if (callbacks == nullptr || server.callbacks != nullptr) return DVVIEW_ERR_REGISTRATION;
  if (FAILED(OleInitialize(nullptr))) return DVVIEW_ERR_REGISTRATION;
  // Set before the class is registered, because CreateInstance needs it and because
  // UnRegisterClassFactory undoes a half-finished registration only when it is set.
  server.callbacks = static_cast<DvViewServerCallbacks*>(callbacks);
  if (dvview::CreateServerWindow() &&
      SUCCEEDED(CoRegisterClassObject(dvview::ViewClassId(), &dvview::factory, CLSCTX_LOCAL_SERVER,
                                      REGCLS_SINGLEUSE, &server.cookie))) {
    return 0;
  }
  (void)UnRegisterClassFactory();
  return DVVIEW_ERR_REGISTRATION;
}

DVVIEW_API DvResult DV_STDCALL UnRegisterClassFactory(void) {
  if (server.callbacks == nullptr) return 0;
  // The cookie is still 0 when this cleans up after a registration that COM refused or that never
  // got its window. Revoking comes first so that no new object is requested during the teardown.
  if (server.cookie != 0) CoRevokeClassObject(server.cookie);
  server.cookie = 0;
  if (server.window != nullptr) {
    // Objects whose last reference went are destroyed; the server is no longer told.
    server.callbacks = nullptr;
    MSG message;
    // Destroying the window discards its queued messages, and with them the only pointers to these
    // objects, so they are dispatched first. Waiting server calls are left to be discarded.
    while (PeekMessageW(&message, server.window, dvview::kObjectGoneMessage,
                        dvview::kObjectGoneMessage, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
    DestroyWindow(server.window);
    server.window = nullptr;
  }
  server.callbacks = nullptr;
  server.served = nullptr;
  // Balances the OleInitialize of RegisterClassFactory, hence the need for the same thread.
  OleUninitialize();
  return 0;
}
