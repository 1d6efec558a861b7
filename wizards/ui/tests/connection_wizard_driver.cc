// The connection wizard's window tests' shared steps and their webserver.
#include "connection_wizard_driver.h"

#include <cstring>

#include "platform/wide_text.h"

namespace dvtest {
namespace {

// 200 steps of 50 ms limit the sleeping in WaitForText to 10 seconds; handling messages comes on
// top.
constexpr int kWaitSteps = 200;
constexpr DWORD kWaitStepMs = 50;
constexpr int kRequestBuffer = 4096;
constexpr int kBacklog = 4;

}  // namespace

// Pages are child dialogs of the system class #32770. The sheet keeps visited pages as hidden
// children, so visibility tells the current one.
HWND CurrentPage(HWND sheet) {
  for (HWND child = FindWindowExW(sheet, nullptr, L"#32770", nullptr); child != nullptr;
       child = FindWindowExW(sheet, child, L"#32770", nullptr)) {
    if (IsWindowVisible(child)) return child;
  }
  return nullptr;
}

std::string TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return platform::WideToUtf8(text);
}

void SetText(HWND window, const char* text) {
  SetWindowTextW(window, platform::Utf8ToWide(text).c_str());
}

// CB_SETCURSEL notifies nobody, so the CBN_SELCHANGE a user's choice would cause is sent by hand.
void ChooseComboItem(HWND page, int control, int index) {
  SendDlgItemMessageW(page, control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(page, control)));
}

void WaitForText(HWND window) {
  for (int i = 0; i < kWaitSteps && GetWindowTextLengthW(window) == 0; ++i) {
    MSG message;
    // The page's timer messages arrive through this thread's queue; sleeping without handling them
    // would never let the text appear.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(kWaitStepMs);
  }
}

std::string PrivateLoopbackAddress() {
  // Both bytes stay within 1 to 254. Process id 4660 gives 1 + 18 and 1 + 88, so 127.19.89.1.
  DWORD id = GetCurrentProcessId();
  // The host's process id spreads over the second and third bytes; 0 is avoided.
  return "127." + std::to_string(1 + (id >> 8) % 254) + "." + std::to_string(1 + id % 254) + ".1";
}

// A failed bind or listen leaves the listener invalid and starts no thread, which is what
// started() reports.
WebserverWithoutClient::WebserverWithoutClient(const std::string& address) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in bound = {};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(80);
  bound.sin_addr.s_addr = inet_addr(address.c_str());
  if (bind(listener_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
      listen(listener_, kBacklog) != 0) {
    closesocket(listener_);
    listener_ = INVALID_SOCKET;
    return;
  }
  // Clients are served one after another, each with one read and one answer, until accept fails.
  thread_ = std::thread([this] {
    for (;;) {
      SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) return;
      char buffer[kRequestBuffer] = {};
      int n = recv(client, buffer, sizeof buffer - 1, 0);
      std::string request(buffer, n > 0 ? static_cast<size_t>(n) : 0);
      ++requests;
      // The blank after the extension is the one that ends the path in the request line.
      const char* answer = request.find(".htd ") != std::string::npos
                               ? "HTTP/1.0 404 Not Found\r\n\r\n"
                               : "HTTP/1.0 403 Forbidden\r\n\r\n";
      send(client, answer, static_cast<int>(std::strlen(answer)), 0);
      closesocket(client);
    }
  });
}

// The listener is closed before the join: the thread waits in accept, and closing the socket makes
// that call fail and the loop end.
WebserverWithoutClient::~WebserverWithoutClient() {
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  if (thread_.joinable()) thread_.join();
}

}  // namespace dvtest
