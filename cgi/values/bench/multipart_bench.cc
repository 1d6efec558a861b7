// Benchmarks of the request decoder: a 50 MiB multipart/form-data body with one uploaded
// file, decoded into request variables (the time and the peak memory of the process); and
// URL-encoded bodies of many distinct fields and of many values of one field, which must
// decode in time linear in their count.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "cgi/values/request_decoder.h"
#include "cgi/values/variable_set.h"

namespace dv {
namespace {

constexpr size_t kFileSize = 50u * 1024u * 1024u;

// A request whose body is the benchmark's multipart text.
class BenchRequest : public RequestEnvironment {
 public:
  explicit BenchRequest(const std::string* body,
                        const char* content_type =
                            "multipart/form-data; boundary=----BenchBoundary7MA4YWxkTrZu0gW")
      : body_(body), content_type_(content_type) {}
  const char* GetEnv(const char*) override { return ""; }
  const char* Input() override { return body_->c_str(); }
  uint32_t InputLength() override { return static_cast<uint32_t>(body_->size()); }
  const char* ContentType() override { return content_type_; }
  const char* ScriptName() override { return "/cgi-bin/dvcgi"; }
  bool ScriptPathFlag() override { return false; }
  const char* DatabaseName() override { return "srv"; }
  const char* ApplicationName() override { return "app"; }
  const char* WwwObjectName() override { return "upload"; }

 private:
  const std::string* body_;
  const char* content_type_;
};

// The body: a text field and one binary file of kFileSize bytes whose bytes include line
// ends and "-" runs, as binary uploads do.
std::string MakeBody() {
  std::string body;
  body.reserve(kFileSize + 1024);
  body +=
      "------BenchBoundary7MA4YWxkTrZu0gW\r\n"
      "Content-Disposition: form-data; name=\"title\"\r\n\r\nbenchmark\r\n"
      "------BenchBoundary7MA4YWxkTrZu0gW\r\n"
      "Content-Disposition: form-data; name=\"file\"; filename=\"C:\\data\\big.bin\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n";
  uint32_t state = 2463534242u;
  for (size_t i = 0; i < kFileSize; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    body.push_back(static_cast<char>(state & 0xFF));
  }
  body += "\r\n------BenchBoundary7MA4YWxkTrZu0gW--\r\n";
  return body;
}

long PeakResidentKiB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

void BM_DecodeMultipartUpload(benchmark::State& state) {
  std::string body = MakeBody();
  BenchRequest request(&body);
  for (auto _ : state) {
    VariableSet variables;
    DecodeTarget target{&variables, nullptr, nullptr};
    int ok = DecodeRequestVariables(request, target);
    Variable* file = variables.Find("file", 0, false, 0);
    if (ok != 1 || file == nullptr || file->value().length() != kFileSize) {
      state.SkipWithError("the upload was not decoded");
      break;
    }
    benchmark::DoNotOptimize(file);
  }
  double body_mib = static_cast<double>(body.size()) / (1024.0 * 1024.0);
  double peak_mib = static_cast<double>(PeakResidentKiB()) / 1024.0;
  state.counters["body_MiB"] = body_mib;
  state.counters["peak_rss_MiB"] = peak_mib;
  state.counters["peak_per_body"] = peak_mib / body_mib;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(body.size()));
}

BENCHMARK(BM_DecodeMultipartUpload)->Unit(benchmark::kMillisecond)->Iterations(5);

// A form of n distinct fields "f0=1&f1=1&...": one variable each.
void BM_DecodeManyFields(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string body;
  for (int i = 0; i < n; ++i) body += (i > 0 ? "&f" : "f") + std::to_string(i) + "=1";
  BenchRequest request(&body, "application/x-www-form-urlencoded");
  for (auto _ : state) {
    VariableSet variables;
    DecodeTarget target{&variables, nullptr, nullptr};
    if (DecodeRequestVariables(request, target) != 1 || variables.Count() < n) {
      state.SkipWithError("the form was not decoded");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_DecodeManyFields)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(100000);

// A form of n values of one field "a=1&a=1&...": one variable with n values.
void BM_DecodeManyValues(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string body;
  for (int i = 0; i < n; ++i) body += i > 0 ? "&a=1" : "a=1";
  BenchRequest request(&body, "application/x-www-form-urlencoded");
  for (auto _ : state) {
    VariableSet variables;
    DecodeTarget target{&variables, nullptr, nullptr};
    Variable* a = DecodeRequestVariables(request, target) == 1
                      ? variables.Find("a", 0, false, 0)
                      : nullptr;
    if (a == nullptr || a->value().CountValues() != n) {
      state.SkipWithError("the form was not decoded");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_DecodeManyValues)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace dv

BENCHMARK_MAIN();
