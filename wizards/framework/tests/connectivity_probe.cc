// Runs the connectivity test once from the command line, as the connection wizard's test page
// does, over the socket client:
//   connectivity_probe SERVER APPLICATION WEBSERVER ALIAS|-
// (DORVANE_ROOT names the machine's settings). Prints the result code, both statuses, the
// test object the request asked for ("-" when none was asked), and, after "left:", the test
// objects the application holds afterwards.
#include <cstdio>
#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "wizards/framework/connectivity_test.h"
#include "wizards/framework/http_client.h"

namespace {

// Test objects looked for afterwards: the test takes the first free name, so a handful
// covers every run of the end-to-end test.
constexpr int kTestNamesLooked = 9;

// The socket client, noting the path of the first request (the test object's).
class NotingClient : public dv::HttpClient {
 public:
  bool Get(const std::string& host, int port, const std::string& path, int* status,
           std::string* body) override {
    if (first_path.empty()) first_path = path;
    return sockets_.Get(host, port, path, status, body);
  }
  std::string first_path;

 private:
  dv::SocketHttpClient sockets_;
};

// The object a test request path names: the last segment, "%60" name "%60.htd".
std::string AskedObject(const std::string& path) {
  const std::string quote = "%60";
  size_t end = path.rfind(quote + ".htd");
  size_t start = end == std::string::npos ? end : path.rfind(quote, end - 1);
  if (start == std::string::npos) return "-";
  return path.substr(start + quote.size(), end - start - quote.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: connectivity_probe SERVER APPLICATION WEBSERVER ALIAS|-\n");
    return 2;
  }
  dv::scratch::ConnectionBlock block;
  std::string failed = dv::scratch::ConnectAsOwner(block.handle(), argv[1], argv[2]);
  if (!failed.empty()) {
    std::fprintf(stderr, "connectivity_probe: %s\n", failed.c_str());
    return 2;
  }
  dv::WebserverRecord server;
  server.SetName(argv[3]);
  server.os_type = dv::kOsLinux;
  server.client_kind = dv::kClientCgiUnix;
  if (std::string(argv[4]) == "-") {
    server.mapped_extensions = 1;
  } else {
    (void)server.SetAlias(argv[4]);
  }
  NotingClient http;
  dv::SetHttp(&http);
  int status = 0, second = 0;
  int result = dv::TestConnectivity(server, nullptr, block.handle(), &status, &second);
  dv::SetHttp(nullptr);
  std::string left;
  for (int n = 1; n <= kTestNamesLooked; ++n) {
    std::string name = "_tst" + std::to_string(n);
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(block.handle(), name.c_str(), kDvCategoryWww, &number) == 0) {
      left += left.empty() ? " left:" : ",";
      left += name;
    }
  }
  std::printf("%d %d %d %s%s\n", result, status, second, AskedObject(http.first_path).c_str(),
              left.c_str());
  (void)ServerDisconnect(block.handle());
  return 0;
}
