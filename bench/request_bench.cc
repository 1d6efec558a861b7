// dv_request_bench: the whole-request cost of one CGI process, dvcgi against dv_floor, for
// two listings: the demo's 100-row listing and the benchmark's 10,000-row listing
// (biglist.htd over big_products). Each round starts dvcgi and then dv_floor for the same
// rows, each with the CGI environment a web server gives and its standard output drained
// through a pipe, and times it from the start of the process to its end. It prints both
// medians and their ratio for each listing.
//
//   dv_request_bench --root ROOT --dvcgi DVCGI --floor DV_FLOOR [--rounds 200]
//                    [--large-rounds 40]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
  std::string path;
  std::vector<std::string> arguments;  // after the program's name
};

// Runs one CGI request to its end and answers its time in milliseconds (negative when the
// program could not run or failed); `bytes` receives the size of its output.
double RunOnce(const Program& program, const std::vector<std::string>& environment, size_t* bytes) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.path.c_str()));
  for (const std::string& a : program.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return -1;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    // A GET request has no body: standard input is at its end at once.
    FILE* null = std::fopen("/dev/null", "r");
    if (null != nullptr) dup2(fileno(null), 0);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  char buffer[65536];
  *bytes = 0;
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) *bytes += static_cast<size_t>(n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One listing as both programs answer it.
struct Listing {
  const char* title;
  const char* path_info;
  const char* query;
  const char* rows;   // dv_floor's row count
  const char* table;  // dv_floor's table (its kernel name key)
  int rounds;
};

// Runs `listing` A B A B and prints the medians and the ratio: false when a run failed.
bool Compare(const Listing& listing, const std::string& root, const std::string& dvcgi,
             const std::string& floor) {
  const std::vector<std::string> environment = {
      "DORVANE_ROOT=" + root,
      "TMPDIR=" + root + "/tmp",
      "PATH=/usr/bin:/bin",
      "GATEWAY_INTERFACE=CGI/1.1",
      "SERVER_SOFTWARE=dv_request_bench",
      "SERVER_NAME=127.0.0.1",
      "SERVER_PORT=80",
      "SERVER_PROTOCOL=HTTP/1.1",
      "REQUEST_METHOD=GET",
      "SCRIPT_NAME=/cgi-bin/dvcgi",
      std::string("PATH_INFO=") + listing.path_info,
      std::string("QUERY_STRING=") + listing.query,
      "REMOTE_ADDR=127.0.0.1",
      "HTTP_USER_AGENT=dv_request_bench",
  };
  const Program a{dvcgi, {}};
  const Program b{floor, {root + "/demo.dvdb", listing.rows, listing.table}};
  std::vector<double> times_a, times_b;
  size_t bytes_a = 0, bytes_b = 0;
  for (int round = 0; round < listing.rounds; ++round) {
    double ta = RunOnce(a, environment, &bytes_a);
    double tb = RunOnce(b, environment, &bytes_b);
    if (ta < 0 || tb < 0) {
      std::fprintf(stderr, "%s, round %d: %s failed\n", listing.title, round,
                   ta < 0 ? "dvcgi" : "dv_floor");
      return false;
    }
    times_a.push_back(ta);
    times_b.push_back(tb);
  }
  double ma = Median(times_a), mb = Median(times_b);
  std::printf("one CGI request, %s, %d rounds A B A B ...\n", listing.title, listing.rounds);
  std::printf("  A dvcgi     median %.3f ms (%zu bytes)\n", ma, bytes_a);
  std::printf("  B dv_floor  median %.3f ms (%zu bytes)\n", mb, bytes_b);
  std::printf("  ratio A/B   %.2f (target: at most 1.50)\n", ma / mb);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root, dvcgi, floor;
  int rounds = 200;
  int large_rounds = 40;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    if (name == "--root")
      root = argv[i + 1];
    else if (name == "--dvcgi")
      dvcgi = argv[i + 1];
    else if (name == "--floor")
      floor = argv[i + 1];
    else if (name == "--rounds")
      rounds = std::atoi(argv[i + 1]);
    else if (name == "--large-rounds")
      large_rounds = std::atoi(argv[i + 1]);
  }
  if (root.empty() || dvcgi.empty() || floor.empty() || rounds < 1 || large_rounds < 1 ||
      argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: dv_request_bench --root ROOT --dvcgi DVCGI --floor DV_FLOOR "
                 "[--rounds N] [--large-rounds N]\n");
    return 2;
  }
  const Listing listings[] = {
      {"100-row listing", "/demo/shop/list.htd", "offset=0&size=100", "100", "PRODUCTS", rounds},
      {"10000-row listing", "/demo/shop/biglist.htd", "", "10000", "BIG_PRODUCTS", large_rounds},
  };
  for (const Listing& listing : listings) {
    if (!Compare(listing, root, dvcgi, floor)) return 1;
  }
  return 0;
}
