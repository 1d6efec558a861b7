// The HTTP seam of the connectivity test: one GET request to a webserver, its status and at
// most kHttpAnswerMax bytes of its body. The real client speaks HTTP/1.0 over a socket with
// named time-outs; tests install fakes.
#pragma once

#include <cstddef>
#include <string>

namespace dv {

// The port the connectivity test asks.
inline constexpr int kHttpPort = 80;
// The agent name of the test's requests.
inline constexpr const char kHttpAgent[] = "DV417";
// An answer is read up to this many bytes; the rest is left unread.
inline constexpr size_t kHttpAnswerMax = 1024 * 1024;
// Time-outs of the real client, in milliseconds.
inline constexpr int kHttpConnectTimeoutMs = 5000;
inline constexpr int kHttpSendTimeoutMs = 5000;
inline constexpr int kHttpReceiveTimeoutMs = 10000;

struct HttpTimeouts {
  int connect_ms = kHttpConnectTimeoutMs;
  int send_ms = kHttpSendTimeoutMs;
  int receive_ms = kHttpReceiveTimeoutMs;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // GET `path` (already percent-encoded, beginning with "/") from `host`:`port`, always
  // from the server (no cache). True with the status and the body (cut at kHttpAnswerMax)
  // when an HTTP answer came; false when there was no connection, a time-out, or an answer
  // that is not HTTP.
  virtual bool Get(const std::string& host, int port, const std::string& path, int* status,
                   std::string* body) = 0;
};

// The client over sockets (WinSock on Windows) with the given time-outs.
class SocketHttpClient : public HttpClient {
 public:
  explicit SocketHttpClient(HttpTimeouts timeouts = {}) : timeouts_(timeouts) {}
  bool Get(const std::string& host, int port, const std::string& path, int* status,
           std::string* body) override;

 private:
  HttpTimeouts timeouts_;
};

// The installed client, or a SocketHttpClient with the default time-outs.
HttpClient& Http();
// Installs `client` (null restores the socket client); the caller keeps it alive.
void SetHttp(HttpClient* client);

// The status of an answer's first line ("HTTP/1.x NNN ..."); -1 when it is not one.
int ParseHttpStatusLine(const std::string& answer);
// `segment` with every byte outside A-Z a-z 0-9 - . _ ~ written as %XX.
std::string PercentEncodeSegment(const std::string& segment);
// A path of segments separated by "/" with each segment percent-encoded.
std::string PercentEncodePath(const std::string& path);

}  // namespace dv
