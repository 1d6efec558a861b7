// The connectivity test's HTTP client over a plain socket: HTTP/1.0 GET with an overall
// deadline per phase, the answer cut at kHttpAnswerMax bytes of body.
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "wizards/framework/http_client.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using SocketHandle = SOCKET;
constexpr SocketHandle kNoSocket = INVALID_SOCKET;
#else
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
#endif

namespace dv {
namespace {

// The most header bytes an answer may have before its body.
constexpr size_t kHttpHeaderMax = 64 * 1024;
constexpr size_t kReadChunk = 16 * 1024;

using Clock = std::chrono::steady_clock;

#ifdef _WIN32
bool StartSockets() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}
void CloseSocket(SocketHandle s) { closesocket(s); }
bool SetBlocking(SocketHandle s, bool blocking) {
  u_long mode = blocking ? 0 : 1;
  return ioctlsocket(s, FIONBIO, &mode) == 0;
}
bool ConnectPending() { return WSAGetLastError() == WSAEWOULDBLOCK; }
int PollOne(SocketHandle s, short events, int timeout_ms) {
  WSAPOLLFD entry = {s, events, 0};
  return WSAPoll(&entry, 1, timeout_ms);
}
#else
bool StartSockets() { return true; }
void CloseSocket(SocketHandle s) { close(s); }
bool SetBlocking(SocketHandle s, bool blocking) {
  int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(s, F_SETFL, flags) == 0;
}
bool ConnectPending() { return errno == EINPROGRESS; }
int PollOne(SocketHandle s, short events, int timeout_ms) {
  pollfd entry = {s, events, 0};
  return poll(&entry, 1, timeout_ms);
}
#endif

// Milliseconds left until `deadline` (0 when past).
int Remaining(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A socket connected to host:port within `timeout_ms`, or kNoSocket.
SocketHandle Connect(const std::string& host, int port, int timeout_ms) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    return kNoSocket;
  }
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  SocketHandle connected = kNoSocket;
  for (addrinfo* at = found; at != nullptr && connected == kNoSocket; at = at->ai_next) {
    SocketHandle s = socket(at->ai_family, at->ai_socktype, at->ai_protocol);
    if (s == kNoSocket) continue;
    bool ok = SetBlocking(s, false);
    if (ok && connect(s, at->ai_addr, static_cast<int>(at->ai_addrlen)) != 0) {
      ok = ConnectPending() && PollOne(s, POLLOUT, Remaining(deadline)) > 0;
      int error = 0;
      socklen_t size = sizeof error;
      ok = ok && getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 &&
           error == 0;
    }
    if (ok) {
      connected = s;
    } else {
      CloseSocket(s);
    }
  }
  freeaddrinfo(found);
  return connected;
}

bool SendAll(SocketHandle s, const std::string& data, int timeout_ms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  size_t sent = 0;
  while (sent < data.size()) {
    if (PollOne(s, POLLOUT, Remaining(deadline)) <= 0) return false;
    auto n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Where the header ends (the index of the body), or npos.
size_t HeaderEnd(const std::string& answer) {
  size_t crlf = answer.find("\r\n\r\n");
  size_t lf = answer.find("\n\n");
  if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf)) return crlf + 4;
  return lf != std::string::npos ? lf + 2 : std::string::npos;
}

}  // namespace

bool SocketHttpClient::Get(const std::string& host, int port, const std::string& path,
                           int* status, std::string* body) {
  if (!StartSockets()) return false;
  SocketHandle s = Connect(host, port, timeouts_.connect_ms);
  if (s == kNoSocket) return false;
  std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\nUser-Agent: " +
                        kHttpAgent +
                        "\r\nCache-Control: no-cache\r\nPragma: no-cache\r\nConnection: close\r\n\r\n";
  if (!SendAll(s, request, timeouts_.send_ms)) {
    CloseSocket(s);
    return false;
  }
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeouts_.receive_ms);
  std::string answer;
  size_t header_end = std::string::npos;
  char chunk[kReadChunk];
  for (;;) {
    if (header_end == std::string::npos) {
      header_end = HeaderEnd(answer);
      if (header_end == std::string::npos && answer.size() > kHttpHeaderMax) break;
    }
    if (header_end != std::string::npos && answer.size() - header_end >= kHttpAnswerMax) break;
    if (PollOne(s, POLLIN, Remaining(deadline)) <= 0) break;  // silent, or too slow
    auto n = recv(s, chunk, static_cast<int>(sizeof chunk), 0);
    if (n <= 0) break;
    answer.append(chunk, static_cast<size_t>(n));
  }
  CloseSocket(s);
  if (header_end == std::string::npos) header_end = HeaderEnd(answer);
  int code = ParseHttpStatusLine(answer);
  if (code < 0 || header_end == std::string::npos) return false;
  *status = code;
  *body = answer.substr(header_end, kHttpAnswerMax);
  return true;
}

}  // namespace dv
