// dv_request_bench: the whole-request cost of one CGI process, dvcgi against dv_floor, for
// two listings: the demo's 100-row listing and the benchmark's 10,000-row listing
// (biglist.htd over big_products). Each round starts dvcgi and then dv_floor for the same
// rows, each with the CGI environment a web server gives and its standard output drained
// through a pipe, and times it from the start of the process to its end. It prints both
// medians and their ratio for each listing.
//
//   dv_request_bench --root ROOT --dvcgi DVCGI --floor DV_FLOOR [--rounds 200]
//                    [--large-rounds 40] [--stages]
//
// With --stages it times, round by round in turn, the requests that end at successive
// stages of dvcgi's road (a minimal C program's exec and exit, a request refused before it
// connects, a template without SQL, the listing of 1 row, of 100 rows) and prints their
// medians and the differences, which are the cost of each stage.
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

// The CGI environment of a GET request for `path_info` with `query`.
std::vector<std::string> CgiEnvironment(const std::string& root, const std::string& path_info,
                                        const std::string& query) {
  return {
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
      "PATH_INFO=" + path_info,
      "QUERY_STRING=" + query,
      "REMOTE_ADDR=127.0.0.1",
      "HTTP_USER_AGENT=dv_request_bench",
  };
}

// One request that ends at a stage of the road.
struct Stage {
  const char* title;
  Program program;
  std::vector<std::string> environment;
};

// Times the stages in turn, round by round, and prints each median and its difference
// from the stage before.
bool TimeStages(const std::string& root, const std::string& dvcgi, const std::string& floor,
                int rounds) {
  const Program cgi{dvcgi, {}};
  const std::vector<Stage> stages = {
      {"exec and exit of a minimal C program (/bin/true)",
       {"/bin/true", {}},
       {"PATH=/usr/bin:/bin"}},
      {"dvcgi: start-up, refused before connecting (unknown server)", cgi,
       CgiEnvironment(root, "/nosuch/shop/list.htd", "")},
      {"dvcgi: connect, login, object, a template without SQL", cgi,
       CgiEnvironment(root, "/demo/shop/index.htd", "")},
      {"dvcgi: the listing's connector and SQL, 1 row", cgi,
       CgiEnvironment(root, "/demo/shop/list.htd", "offset=0&size=1")},
      {"dvcgi: 99 more rows (100)", cgi,
       CgiEnvironment(root, "/demo/shop/list.htd", "offset=0&size=100")},
  };
  std::vector<std::vector<double>> times(stages.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < stages.size(); ++i) {
      size_t bytes = 0;
      double ms = RunOnce(stages[i].program, stages[i].environment, &bytes);
      if (ms < 0) {
        std::fprintf(stderr, "stage %s, round %d failed\n", stages[i].title, round);
        return false;
      }
      times[i].push_back(ms);
    }
  }
  std::printf("stages, %d rounds in turn (median ms, and its difference from the line before)\n",
              rounds);
  double before = 0;
  for (size_t i = 0; i < stages.size(); ++i) {
    double median = Median(times[i]);
    std::printf("  %-62s %7.3f  %+7.3f\n", stages[i].title, median, median - before);
    before = median;
  }
  return true;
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
  const std::vector<std::string> environment =
      CgiEnvironment(root, listing.path_info, listing.query);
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
  bool stages = false;
  bool usable = true;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--stages") {
      stages = true;
      continue;
    }
    if (i + 1 >= argc) {
      usable = false;
      break;
    }
    std::string value = argv[++i];
    if (name == "--root")
      root = value;
    else if (name == "--dvcgi")
      dvcgi = value;
    else if (name == "--floor")
      floor = value;
    else if (name == "--rounds")
      rounds = std::atoi(value.c_str());
    else if (name == "--large-rounds")
      large_rounds = std::atoi(value.c_str());
    else
      usable = false;
  }
  if (!usable || root.empty() || dvcgi.empty() || floor.empty() || rounds < 1 || large_rounds < 1) {
    std::fprintf(stderr,
                 "usage: dv_request_bench --root ROOT --dvcgi DVCGI --floor DV_FLOOR "
                 "[--rounds N] [--large-rounds N] [--stages]\n");
    return 2;
  }
  if (stages) return TimeStages(root, dvcgi, floor, rounds) ? 0 : 1;
  const Listing listings[] = {
      {"100-row listing", "/demo/shop/list.htd", "offset=0&size=100", "100", "PRODUCTS", rounds},
      {"10000-row listing", "/demo/shop/biglist.htd", "", "10000", "BIG_PRODUCTS", large_rounds},
  };
  for (const Listing& listing : listings) {
    if (!Compare(listing, root, dvcgi, floor)) return 1;
  }
  return 0;
}
