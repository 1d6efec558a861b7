// Benchmarks of the shared module: the pointer array as the lists of a request use it, and
// the text helpers and letter operations on request-sized texts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/letters.h"
#include "common/pointer_array.h"
#include "common/text_helpers.h"

namespace {

// Fills an array of (10, 10) with n elements and clears it, as the lists of one request do.
void BM_PointerArrayAddClear(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> items(n);
  for (auto _ : state) {
    dv::PointerArray array(10, 10);
    for (int i = 0; i < n; ++i) array.Add(&items[i]);
    benchmark::DoNotOptimize(array.Count());
    array.Clear();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PointerArrayAddClear)->Arg(10)->Arg(100)->Arg(1000);

// Destroys n owned strings, front first (linear in the count); the filling is not timed.
void BM_StringArrayDeleteAll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    dv::StringArray strings(n, 1);
    for (int i = 0; i < n; ++i) strings.AddCopy("a log line of modest length");
    state.ResumeTiming();
    strings.DeleteAll();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StringArrayDeleteAll)->Arg(10)->Arg(1000)->Arg(100000);

// Looks up the last element, as a variable set does by pointer.
void BM_PointerArrayIndexOf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> items(n);
  dv::PointerArray array(n, 10);
  for (int i = 0; i < n; ++i) array.Add(&items[i]);
  for (auto _ : state) benchmark::DoNotOptimize(array.IndexOf(&items[n - 1]));
}
BENCHMARK(BM_PointerArrayIndexOf)->Arg(10)->Arg(100);

std::string QueryString(size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "jméno=Příliš+žluťoučký&město=Brno%2C+Česko&x=a%20b&";
  return text;
}

void BM_UrlEncode(benchmark::State& state) {
  const std::string text = QueryString(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    char* encoded = dv::UrlEncode(text.c_str(), dv::kUrlEncodeName);
    benchmark::DoNotOptimize(encoded);
    std::free(encoded);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UrlEncode)->Arg(256)->Arg(64 * 1024);

void BM_DecodeForm(benchmark::State& state) {
  const std::string text = QueryString(static_cast<size_t>(state.range(0)));
  std::vector<char> buffer(text.size() + 1);
  for (auto _ : state) {
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    dv::PlusToSpace(buffer.data());
    dv::DecodePercentEscapes(buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeForm)->Arg(256)->Arg(64 * 1024);

// A selector of n buttons, searched for its last one.
void BM_ReadIniValue(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "[Submit]\r\n";
  for (int i = 0; i < n; ++i)
    text += "Tlačítko" + std::to_string(i) + " = objekt" + std::to_string(i) + "\r\n";
  const std::string key = "TLAČÍTKO" + std::to_string(n - 1);
  char out[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(dv::ReadIniValue("submit", key.c_str(), "", out, 31, text.c_str()));
  }
}
BENCHMARK(BM_ReadIniValue)->Arg(5)->Arg(50);

void BM_EqualNoCase(benchmark::State& state) {
  const std::string a = "Příliš_žluťoučký_kůň_úpěl";
  const std::string b = dv::ToUpper(a);
  for (auto _ : state) benchmark::DoNotOptimize(dv::EqualNoCase(a, b));
}
BENCHMARK(BM_EqualNoCase);

void BM_ToAscii(benchmark::State& state) {
  const std::string text = QueryString(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(dv::ToAscii(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ToAscii)->Arg(256)->Arg(64 * 1024);

}  // namespace
