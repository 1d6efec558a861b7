// What the window tests of the connection wizard share: the sheet's page that shows, the
// page's controls worked as a user works them, and a webserver of the test's own on a
// loopback address that answers without the client.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace dvtest {

// The page of the sheet that shows now: its visible child dialog.
HWND CurrentPage(HWND sheet);
// The window's text in UTF-8.
std::string TextOf(HWND window);
// Sets the window's text from UTF-8.
void SetText(HWND window, const char* text);
// Chooses item `index` of a combo box as the user does (the page hears of the change).
void ChooseComboItem(HWND page, int control, int index);
// Lets the page's timer run the test (handling the thread's messages) until `window` shows
// a text, for at most ten seconds.
void WaitForText(HWND window);

// A loopback address of this process's own (127.x.y.1 from the process id), so that tests
// of several trees on one machine do not answer each other's requests.
std::string PrivateLoopbackAddress();

// A webserver on `address` port 80 without the client: the test object's request is not
// found, the script folder is forbidden. Not started when the port is taken.
class WebserverWithoutClient {
 public:
  explicit WebserverWithoutClient(const std::string& address = "127.0.0.1");
  ~WebserverWithoutClient();
  WebserverWithoutClient(const WebserverWithoutClient&) = delete;
  WebserverWithoutClient& operator=(const WebserverWithoutClient&) = delete;
  bool started() const { return listener_ != INVALID_SOCKET; }
  std::atomic<int> requests{0};

 private:
  SOCKET listener_ = INVALID_SOCKET;
  std::thread thread_;
};

}  // namespace dvtest
