// The connectivity test's HTTP client against small servers of the test's own on the
// loopback: answers that are good, refused, silent, huge or not HTTP; and the status line
// and percent-encoding rules.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "wizards/framework/http_client.h"

namespace dv {
namespace {

// Listens on a free loopback port and answers one connection with `answer` (after reading
// the request), or stays silent while `silent_ms` passes.
class OneShotServer {
 public:
  OneShotServer(std::string answer, int silent_ms = 0) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    // The port was bound as 0, which lets the system pick a free one, so the real number has to be
    // asked for afterwards.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // Listening starts before the constructor returns, so a client may connect at once: the
    // connection waits in the queue until the thread accepts it.
    EXPECT_EQ(listen(listener_, 1), 0);
    // The answer is captured by value, because the thread outlives the constructor's parameters.
    thread_ = std::thread([this, answer, silent_ms] {
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[4096];
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n > 0) request_.assign(buffer, static_cast<size_t>(n));
      // The pause comes after the request was read, so connecting and sending succeed and only the
      // wait for the answer can time out.
      if (silent_ms > 0) usleep(static_cast<useconds_t>(silent_ms) * 1000);
      size_t sent = 0;
      while (sent < answer.size()) {
        // send may take only part of a long answer, hence the loop. MSG_NOSIGNAL matters when the
        // client has already hung up, after a timeout or once it has read enough: without it
        // SIGPIPE would end the whole test program.
        ssize_t w = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (w <= 0) break;
        sent += static_cast<size_t>(w);
      }
      // The answers carry no Content-Length, so closing the connection is what marks the end of
      // the body.
      close(client);
    });
  }
  // Waits for the thread, which sits in accept until a client comes. Each server therefore needs
  // one connection, or the test hangs here.
  ~OneShotServer() {
    thread_.join();
    close(listener_);
  }
  int port() const { return port_; }
  const std::string& request() const { return request_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::string request_;
  std::thread thread_;
};

// Each value is below the 600 the silent server waits, yet long enough for answers over the
// loopback.
constexpr HttpTimeouts kShort = {500, 500, 300};

TEST(HttpClientTest, AnswersOfEveryKind) {
  // 5000 bytes over the limit: the client cuts the body to kHttpAnswerMax and still reports an
  // answer.
  const std::string huge_body(kHttpAnswerMax + 5000, 'x');
  const struct {
    const char* what;
    std::string answer;
    // Tells whether HTTP came back at all, not whether the page was found: 404 and 500 count as
    // answers, a missing header end does not.
    bool answered;
    int status;
    size_t body_size;
  } cases[] = {
      {"page", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<h1>ok</h1>", true, 200, 11},
      {"not found", "HTTP/1.0 404 Not Found\r\n\r\n", true, 404, 0},
      {"server error", "HTTP/1.1 500 Internal Server Error\r\n\r\nboom", true, 500, 4},
      {"huge", "HTTP/1.1 200 OK\r\n\r\n" + huge_body, true, 200, kHttpAnswerMax},
      {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false, 0, 0},
      {"no header end", "HTTP/1.1 200 OK\r\nX: y", false, 0, 0},
      {"closed at once", "", false, 0, 0},
  };
  for (const auto& c : cases) {
    OneShotServer server(c.answer);
    SocketHttpClient client(kShort);
    int status = 0;
    std::string body;
    EXPECT_EQ(client.Get("127.0.0.1", server.port(), "/a/%60b%60.htd", &status, &body),
              c.answered)
        << c.what;
    // After a failed Get nothing is expected of status and body.
    if (c.answered) {
      EXPECT_EQ(status, c.status) << c.what;
      EXPECT_EQ(body.size(), c.body_size) << c.what;
    }
  }
}

TEST(HttpClientTest, TheRequestAsksTheServerItselfByName) {
  OneShotServer server("HTTP/1.0 200 OK\r\n\r\n");
  SocketHttpClient client(kShort);
  int status = 0;
  std::string body;
  ASSERT_TRUE(client.Get("127.0.0.1", server.port(), "/cgi-bin/dvcgi/%60s%60", &status, &body));
  const std::string& request = server.request();
  // rfind with position 0 can match only at the very start. The path goes out exactly as given, so
  // the caller has to encode it first.
  EXPECT_EQ(request.rfind("GET /cgi-bin/dvcgi/%60s%60 HTTP/1.0\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nUser-Agent: DV417\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
}

TEST(HttpClientTest, SilentAndRefusedServersGiveNoAnswer) {
  {
    OneShotServer silent("HTTP/1.0 200 OK\r\n\r\nlate", 600);
    SocketHttpClient client(kShort);
    int status = 0;
    std::string body;
    EXPECT_FALSE(client.Get("127.0.0.1", silent.port(), "/", &status, &body));
  }
  int port = 0;
  {
    // The Get in this block is there to let the server's accept return; its result does not
    // matter. When the block ends the listener is closed, and a connection to its port is refused.
    OneShotServer gone("");  // a port that was free a moment ago
    port = gone.port();
    SocketHttpClient client(kShort);
    int status = 0;
    std::string body;
    (void)client.Get("127.0.0.1", port, "/", &status, &body);
  }
  SocketHttpClient client(kShort);
  int status = 0;
  std::string body;
  EXPECT_FALSE(client.Get("127.0.0.1", port, "/", &status, &body));
  // Names under .invalid are reserved and never resolve, so this fails at the name lookup.
  EXPECT_FALSE(client.Get("no-such-host.invalid", 80, "/", &status, &body));
}

TEST(HttpTextTest, StatusLinesAndPercentEncoding) {
  // The status needs exactly three digits and a value from 100 up, so 20, 2000 and 099 give -1.
  // The reason phrase may be missing, but "HTTP" must be in capitals.
  const struct {
    const char* line;
    int status;
  } lines[] = {
      {"HTTP/1.1 200 OK\r\n", 200}, {"HTTP/1.0 404 Not Found\r\n", 404},
      {"HTTP/1.1 500\r\n", 500},    {"HTTP/1.1 20 OK\r\n", -1},
      {"HTTP/1.1 2000 OK\r\n", -1}, {"http/1.1 200 OK\r\n", -1},
      {"ICY 200 OK\r\n\r\n", -1},   {"HTTP/1.1 099 x\r\n", -1},
  };
  for (const auto& c : lines) EXPECT_EQ(ParseHttpStatusLine(c.line), c.status) << c.line;

  // Slashes stay as separators, while ? and # are encoded because they belong to a name here.
  // Letters outside ASCII are encoded byte by byte: ů becomes %C5%AF. As % itself turns into %25,
  // encoding a path twice would spoil it: %60 would become %2560.
  const struct {
    const char* path;
    const char* encoded;
  } paths[] = {
      {"/cgi-bin/dvcgi.exe/`Server`/`App`/`_tst1`.htd",
       "/cgi-bin/dvcgi.exe/%60Server%60/%60App%60/%60_tst1%60.htd"},
      {"/`můj server`/`a?b#c`", "/%60m%C5%AFj%20server%60/%60a%3Fb%23c%60"},
      {"/", "/"},
      {"", ""},
      {"/a%b", "/a%25b"},
  };
  for (const auto& c : paths) EXPECT_EQ(PercentEncodePath(c.path), c.encoded) << c.path;
}

}  // namespace
}  // namespace dv
