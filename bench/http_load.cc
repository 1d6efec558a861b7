// dv_http_load: a loopback HTTP load client for the demo behind lighttpd. N clients send a
// bounded number of requests (reads of the listing and the detail page, and inserts of
// reviews that carry a unique tag) and the tool reports the statuses, the rate, and the
// tags of the inserts the server confirmed.
//
//   dv_http_load --port P [--clients 64] [--requests 5000] [--insert-every 4]
//                [--prefix /cgi-bin/dvcgi/demo/shop] [--tag load] [--tags FILE]
//                [--read PATH_AND_QUERY]
//
// --insert-every 0 sends reads only; --read replaces the mixed reads by one request.
// Exit code: 0 when every request got an answer below 500 and every insert its
// confirmation, 1 otherwise, 2 for wrong usage.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A request that gets no answer within this time counts as failed.
constexpr int kSocketTimeoutSeconds = 60;
// The products the demo holds (reads and inserts pick among them).
constexpr int kProducts = 300;

struct Options {
  int port = 0;
  int clients = 64;
  int requests = 5000;
  int insert_every = 4;
  std::string prefix = "/cgi-bin/dvcgi/demo/shop";
  std::string tag = "load";
  std::string tags_file;
  std::string read;
};

struct Answer {
  int status = 0;  // 0: no answer
  std::string body;
};

// One HTTP/1.0 exchange on a new connection to 127.0.0.1.
Answer Exchange(int port, const std::string& request) {
  Answer answer;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return answer;
  timeval timeout{kSocketTimeoutSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return answer;
  }
  size_t sent = 0;
  while (sent < request.size()) {
    ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      close(fd);
      return answer;
    }
    sent += static_cast<size_t>(n);
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0) {
      close(fd);
      return answer;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  // "HTTP/1.x NNN reason"
  if (text.compare(0, 5, "HTTP/") != 0) return answer;
  size_t blank = text.find(' ');
  if (blank == std::string::npos) return answer;
  answer.status = std::atoi(text.c_str() + blank + 1);
  size_t body = text.find("\r\n\r\n");
  if (body != std::string::npos) answer.body = text.substr(body + 4);
  return answer;
}

std::string Get(const std::string& path) {
  return "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: dv_http_load\r\n\r\n";
}

std::string Post(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: dv_http_load\r\n" +
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (name == "--port")
      options->port = std::atoi(value.c_str());
    else if (name == "--clients")
      options->clients = std::atoi(value.c_str());
    else if (name == "--requests")
      options->requests = std::atoi(value.c_str());
    else if (name == "--insert-every")
      options->insert_every = std::atoi(value.c_str());
    else if (name == "--prefix")
      options->prefix = value;
    else if (name == "--tag")
      options->tag = value;
    else if (name == "--tags")
      options->tags_file = value;
    else if (name == "--read")
      options->read = value;
    else
      return false;
  }
  return options->port > 0 && options->clients > 0 && options->requests > 0 &&
         options->insert_every >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: dv_http_load --port P [--clients N] [--requests N] [--insert-every N]"
                 " [--prefix PATH] [--tag T] [--tags FILE] [--read PATH]\n");
    return 2;
  }
  std::atomic<int> next{0};
  std::mutex mutex;
  std::map<int, int> statuses;  // status -> count (0: no answer)
  std::vector<std::string> confirmed;
  std::vector<std::string> problems;

  auto client = [&]() {
    for (;;) {
      int i = next.fetch_add(1);
      if (i >= options.requests) return;
      bool insert = options.insert_every > 0 && i % options.insert_every == 0;
      std::string tag = options.tag + "-" + std::to_string(i);
      Answer answer;
      if (insert) {
        answer = Exchange(options.port, Post(options.prefix + "/add.dvc",
                                             "product=" + std::to_string(i % kProducts + 1) +
                                                 "&author=load+client&body=" + tag));
      } else if (!options.read.empty()) {
        answer = Exchange(options.port, Get(options.read));
      } else if (i % 2 == 0) {
        answer = Exchange(options.port, Get(options.prefix + "/list.htd?offset=" +
                                            std::to_string(i * 10 % kProducts) + "&size=10"));
      } else {
        answer = Exchange(options.port, Get(options.prefix +
                                            "/item.htd?id=" + std::to_string(i % kProducts + 1)));
      }
      std::lock_guard<std::mutex> lock(mutex);
      ++statuses[answer.status];
      if (answer.status == 0 || answer.status >= 500) {
        problems.push_back("request " + std::to_string(i) + ": status " +
                           std::to_string(answer.status));
      } else if (insert) {
        // The read-back confirmation shows the stored body: "<tag></p>".
        if (answer.status == 200 && answer.body.find(">" + tag + "<") != std::string::npos) {
          confirmed.push_back(tag);
        } else {
          problems.push_back("insert " + tag + ": no confirmation (status " +
                             std::to_string(answer.status) + ")");
        }
      }
    }
  };

  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < options.clients; ++c) threads.emplace_back(client);
  for (std::thread& thread : threads) thread.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("requests %d, clients %d, %.2f s, %.1f requests/s\n", options.requests,
              options.clients, seconds, options.requests / seconds);
  for (const auto& [status, count] : statuses) {
    std::printf("  status %d: %d\n", status, count);
  }
  std::printf("  inserts confirmed: %zu\n", confirmed.size());
  for (size_t i = 0; i < problems.size() && i < 20; ++i) {
    std::printf("  PROBLEM %s\n", problems[i].c_str());
  }
  if (!options.tags_file.empty()) {
    FILE* out = std::fopen(options.tags_file.c_str(), "w");
    if (out == nullptr) return 1;
    for (const std::string& tag : confirmed) std::fprintf(out, "%s\n", tag.c_str());
    std::fclose(out);
  }
  return problems.empty() ? 0 : 1;
}
