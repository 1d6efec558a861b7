// doc_examples: runs every example block of the user's guide through dvcgi and checks that
// each request gives the page the guide shows.
//   doc_examples DOCS_DIR SCRATCH_DIR [EXAMPLE...]
// It makes a scratch server "demo" with the application "shop" in SCRATCH_DIR (its
// DORVANE_ROOT), with the web user __web in the role Web_user, stores each example's SQL
// and objects there with dvadmin (granting the role the tables, sequences and objects they
// make), and runs each request as a web server runs a CGI program. dvcgi and dvadmin are
// the ones beside this program in the build's bin folder. Exit status 0: every page as
// shown; 1: a page differs or the markup is at fault (each shown with a diff); 2: usage.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "cgi/front/tests/process_runner.h"
#include "example_reader.h"
#include "text_diff.h"

namespace dv::docs {
namespace {

namespace fs = std::filesystem;

// Examples are stored, and their requests run, side by side (the way a web server runs
// requests); the kernel waits for a database another process is writing.
constexpr unsigned kParallelExamples = 6;

const char kServer[] = "demo";
const char kApplication[] = "shop";
const char kRole[] = "Web_user";

// The settings the examples run with: a quiet log and the error-to-status rules of the
// guide's settings page.
const char kConfig[] =
    "[Logging]\n"
    "Directory=@ROOT@/logs\n"
    "Level=none\n"
    "DeleteLog=0\n"
    "[ErrorHTTPCodes]\n"
    "Error1=1,8,112\n"
    "HTTPCode1=404 Not Found\n"
    "Error2=41,66,86\n"
    "HTTPCode2=400 Bad Request\n"
    "Error3=47,62,96,108\n"
    "HTTPCode3=422 Unprocessable Content\n"
    "Error4=all\n"
    "HTTPCode4=500 Internal Server Error\n";

const std::vector<std::string> kCgiVariables = {
    "REQUEST_METHOD", "QUERY_STRING", "CONTENT_LENGTH", "CONTENT_TYPE", "PATH_INFO",
    "SCRIPT_NAME",    "REMOTE_ADDR",  "REMOTE_HOST",    "HTTP_COOKIE",  "HTTP_USER_AGENT",
    "SERVER_NAME",    "DVCGI_TEST_HOOK"};

const char kScriptName[] = "/cgi-bin/dvcgi";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The tables and sequences an SQL text makes: the words after
// CREATE TABLE and CREATE SEQUENCE.
void CreatedNames(const std::string& sql, std::vector<std::string>* tables,
                  std::vector<std::string>* sequences) {
  std::istringstream in(sql);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  for (size_t i = 0; i + 2 < words.size(); ++i) {
    if (Upper(words[i]) != "CREATE") continue;
    std::string name = words[i + 2].substr(0, words[i + 2].find_first_of("(;"));
    if (Upper(words[i + 1]) == "TABLE") tables->push_back(name);
    if (Upper(words[i + 1]) == "SEQUENCE") sequences->push_back(name);
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// PATH_INFO as a web server hands it over: decoded.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

class Runner {
 public:
  Runner(std::string root) : root_(std::move(root)) {}

  bool MakeServer(std::string* fault) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    fs::create_directories(root_ + "/logs");
    if (!WriteFile(root_ + "/dvcgi.ini", Replace(kConfig, "@ROOT@", root_))) {
      *fault = "cannot write " + root_ + "/dvcgi.ini";
      return false;
    }
    return Admin({"server", "create", kServer, root_ + "/demo.dvdb"}, fault) &&
           Admin({"app", "create", kServer, kApplication}, fault) &&
           Admin({"user", "create", kServer, "__web"}, fault) &&
           Admin({"role", "create", kServer, kApplication, kRole}, fault) &&
           Admin({"role", "add", kServer, kApplication, kRole, "__web"}, fault);
  }

  // Stores the example's SQL and objects, with the role's rights on them.
  bool Store(const Example& example, std::string* fault) {
    for (const std::string& sql : example.sql) {
      if (!Admin({"sql", kServer, kApplication, sql}, fault)) return false;
      std::vector<std::string> tables, sequences;
      CreatedNames(sql, &tables, &sequences);
      for (const std::string& table : tables) {
        if (!Admin({"grant", kServer, kApplication, kRole, table, "all"}, fault)) return false;
      }
      for (const std::string& sequence : sequences) {
        if (!Admin({"grant", kServer, kApplication, kRole, sequence, "read"}, fault)) return false;
      }
    }
    for (const ExampleObject& object : example.objects) {
      std::string file = root_ + "/object" + std::to_string(object_count_++) + ".txt";
      if (!WriteFile(file, object.text)) {
        *fault = "cannot write " + file;
        return false;
      }
      if (object.kind == "program") {
        if (!Admin({"program", "put", kServer, kApplication, object.name, file}, fault)) return false;
        continue;
      }
      if (!Admin({"object", "put", kServer, kApplication, object.name, file, "--kind", object.kind},
                 fault) ||
          !Admin({"grant", kServer, kApplication, kRole, object.name, "read"}, fault)) {
        return false;
      }
    }
    return true;
  }

  // Runs one request; "" when the answer is the one shown, else what differs.
  std::string Check(const Example& example, const ExampleExchange& exchange) const {
    e2e::ProgramRun run;
    std::string fault;
    if (!RunOf(exchange.request, &run, &fault)) {
      return example.file + ":" + std::to_string(exchange.request_line) + ": " + fault + "\n";
    }
    e2e::ProgramResult result = e2e::RunProgramToEnd(run);
    std::string out = result.out;
    size_t blank = out.find("\r\n\r\n");
    std::string headers = blank == std::string::npos ? "" : out.substr(0, blank);
    std::string body = blank == std::string::npos ? out : out.substr(blank + 4);
    std::string got = exchange.with_headers ? Replace(out, "\r\n", "\n") : body;
    int status = 0;
    if (headers.rfind("Status: ", 0) == 0) status = std::atoi(headers.c_str() + 8);

    std::string report;
    std::string where = example.file + ":" + std::to_string(exchange.page_line) + ": example " +
                        example.name + ", request at line " +
                        std::to_string(exchange.request_line) + ": ";
    if (!result.started) return where + "dvcgi did not start\n";
    if (exchange.status != 0 && status != exchange.status) {
      report += where + "status " + std::to_string(status) + ", the guide shows " +
                std::to_string(exchange.status) + "\n";
    }
    // A block always ends with a line break; the page it shows may end without one.
    if (got + "\n" == exchange.page) got += "\n";
    if (got != exchange.page) {
      report += where + "the page differs (- as shown, + as dvcgi answered):\n" +
                LineDiff(exchange.page, got);
      if (!exchange.with_headers) report += "  (headers: " + Replace(headers, "\r\n", " | ") + ")\n";
      if (!result.err.empty()) report += "  (standard error: " + result.err + ")\n";
    }
    return report;
  }

 private:
  bool Admin(const std::vector<std::string>& arguments, std::string* fault) {
    e2e::ProgramRun run;
    run.program = e2e::BuildProgram("dvadmin");
    run.arguments = arguments;
    run.env = {{"DORVANE_ROOT", root_}};
    run.unset = {"GATEWAY_INTERFACE"};
    run.scratch = root_;
    e2e::ProgramResult result = e2e::RunProgramToEnd(run);
    if (result.exit_code == 0) return true;
    *fault = "dvadmin " + arguments[0] + " " + arguments[1] + " failed: " + result.out + result.err;
    return false;
  }

  // The CGI environment of a request block: "METHOD /cgi-bin/dvcgi/PATH[?QUERY]", header
  // lines "Name: value", a blank line and the body.
  bool RunOf(const std::string& request, e2e::ProgramRun* run, std::string* fault) const {
    std::istringstream in(request);
    std::string line;
    std::getline(in, line);
    size_t space = line.find(' ');
    std::string method = line.substr(0, space);
    std::string target = space == std::string::npos ? "" : line.substr(space + 1);
    if (target.rfind(kScriptName, 0) != 0) {
      *fault = "a request is \"METHOD " + std::string(kScriptName) + "/...\", not \"" + line + "\"";
      return false;
    }
    target = target.substr(std::string(kScriptName).size());
    size_t question = target.find('?');
    std::string query = question == std::string::npos ? "" : target.substr(question + 1);
    std::string path = PercentDecoded(target.substr(0, question));

    run->program = e2e::BuildProgram("dvcgi");
    run->unset = kCgiVariables;
    run->scratch = root_;
    run->env = {{"DORVANE_ROOT", root_},   {"REQUEST_METHOD", method},
                {"SCRIPT_NAME", kScriptName}, {"QUERY_STRING", query},
                {"REMOTE_ADDR", "127.0.0.1"}, {"SERVER_NAME", "localhost"}};
    if (!path.empty()) run->env.push_back({"PATH_INFO", path});
    std::string content_type;
    while (std::getline(in, line) && !line.empty()) {
      size_t colon = line.find(": ");
      if (colon == std::string::npos) {
        *fault = "a header line is \"Name: value\", not \"" + line + "\"";
        return false;
      }
      std::string name = Upper(line.substr(0, colon));
      std::replace(name.begin(), name.end(), '-', '_');
      std::string value = line.substr(colon + 2);
      if (name == "CONTENT_TYPE") {
        content_type = value;
        run->env.push_back({"CONTENT_TYPE", value});
      } else {
        run->env.push_back({"HTTP_" + name, value});
      }
    }
    // The body's lines end with LF, or with CR LF in a multipart body; the block's last
    // newline ends the block, not the body.
    std::string eol = content_type.rfind("multipart/", 0) == 0 ? "\r\n" : "\n";
    std::string body;
    bool first = true;
    while (std::getline(in, line)) {
      body += (first ? "" : eol) + line;
      first = false;
    }
    if (method != "GET" || !body.empty()) {
      run->env.push_back({"CONTENT_LENGTH", std::to_string(body.size())});
    }
    run->input = body;
    return true;
  }

  std::string root_;
  std::atomic<int> object_count_{0};
};

// Calls `work` (index) for 0 .. count - 1 on kParallelExamples threads.
template <typename Work>
void ForEachInParallel(size_t count, const Work& work) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < kParallelExamples; ++w) {
    workers.emplace_back([&]() {
      for (size_t i = next++; i < count; i = next++) work(i);
    });
  }
  for (std::thread& worker : workers) worker.join();
}

int Main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: doc_examples DOCS_DIR SCRATCH_DIR [EXAMPLE...]\n");
    return 2;
  }
  std::set<std::string> only(argv + 3, argv + argc);
  std::vector<fs::path> pages;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[1], error)) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());

  std::vector<Example> examples;
  std::vector<std::string> faults;
  // Pages are named by their folder and file name, as docs/templates.md.
  fs::path directory = fs::absolute(argv[1]).lexically_normal();
  if (directory.filename().empty()) directory = directory.parent_path();
  std::string folder = directory.filename().string();
  for (const fs::path& page : pages) {
    ReadExamples(folder + "/" + page.filename().string(), ReadFile(page), &examples, &faults);
  }
  std::map<std::string, std::string> object_places;
  std::map<std::string, std::string> example_places;
  for (const Example& example : examples) {
    std::string place = example.file + ":" + std::to_string(example.line);
    if (!example_places.emplace(example.name, place).second) {
      faults.push_back(place + ": the example " + example.name + " is also at " +
                       example_places[example.name]);
    }
    if (example.exchanges.empty()) faults.push_back(place + ": the example has no request");
    for (const ExampleObject& object : example.objects) {
      std::string at = example.file + ":" + std::to_string(object.line);
      if (!object_places.emplace(Upper(object.name), at).second) {
        faults.push_back(at + ": the object " + object.name + " is also at " +
                         object_places[Upper(object.name)]);
      }
    }
  }
  if (examples.empty()) faults.push_back(std::string(argv[1]) + ": no example found");
  for (const std::string& name : only) {
    if (example_places.count(name) == 0) faults.push_back("no example " + name);
  }

  Runner runner(fs::absolute(argv[2]).string());
  std::string fault;
  if (faults.empty() && !runner.MakeServer(&fault)) faults.push_back(fault);
  if (faults.empty()) {
    std::mutex fault_lock;
    ForEachInParallel(examples.size(), [&](size_t i) {
      std::string store_fault;
      if (runner.Store(examples[i], &store_fault)) return;
      std::lock_guard<std::mutex> lock(fault_lock);
      faults.push_back(examples[i].file + ":" + std::to_string(examples[i].line) +
                       ": example " + examples[i].name + ": " + store_fault);
    });
  }
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
  if (!faults.empty()) return 1;

  // Every example is stored (the others may use its tables and objects); the chosen ones
  // run. Each example's requests run in order; examples run side by side.
  std::erase_if(examples, [&](const Example& e) { return !only.empty() && !only.count(e.name); });
  std::vector<std::string> reports(examples.size());
  size_t requests = 0;
  for (const Example& example : examples) requests += example.exchanges.size();
  ForEachInParallel(examples.size(), [&](size_t i) {
    for (const ExampleExchange& exchange : examples[i].exchanges) {
      reports[i] += runner.Check(examples[i], exchange);
    }
  });

  int failed = 0;
  for (const std::string& report : reports) {
    if (report.empty()) continue;
    ++failed;
    std::fprintf(stderr, "%s", report.c_str());
  }
  std::printf("%zu examples, %zu requests: %s\n", examples.size(), requests,
              failed == 0 ? "every page as shown" : (std::to_string(failed) + " differ").c_str());
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace dv::docs

int main(int argc, char** argv) { return dv::docs::Main(argc, argv); }
