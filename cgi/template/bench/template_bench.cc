// Benchmarks of the template engine: lexing and parsing a 1 MiB template (bytes per second)
// and rendering a detail section of 1000, 10000 and 100000 rows of five citations each
// (rows per second, bytes of HTML per second). Run them in a Release tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/template_test_support.h"
#include "cgi/expression/template_lexer.h"
#include "cgi/template/page_writer.h"
#include "cgi/template/statement_nodes.h"
#include "cgi/template/template_parser.h"
#include "dvkernel.h"

namespace dv::test {
namespace {

constexpr size_t kTemplateBytes = 1u << 20;

// A template of about 1 MiB mixing HTML, citations with display modes, conditions, loops
// and comments, as generated pages are.
const std::string& LargeTemplate() {
  static const std::string text = [] {
    const std::string block =
        "<tr class=\"row\">\r\n  <td><%name%></td><td><%price; -102%></td>\r\n"
        "<%if count > 2 and not (flag = 'x')%><td>many</td><%elseif count = 0%><td>none</td>"
        "<%else%><td>few</td><%endif%>\r\n"
        "<!-- a comment with <% no citation %> -->\r\n"
        "<%for i := 1 to 3 step 1%><span><%i%></span><%endfor%>\r\n"
        "<script>// a script line\r\nvar a = 1; /* note */</script>\r\n</tr>\r\n";
    std::string all;
    while (all.size() < kTemplateBytes) all += block;
    return all;
  }();
  return text;
}

void BM_LexTemplate(benchmark::State& state) {
  const std::string& text = LargeTemplate();
  size_t tokens = 0;
  for (auto _ : state) {
    ErrorRecord errors;
    TemplateLexer lexer(nullptr, &errors, nullptr, nullptr, text.c_str(), 1, 1);
    while (lexer.PeekTokenType() != kTokenNone) {
      lexer.ExpectToken(kTokenNone, nullptr);
      ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LexTemplate)->Unit(benchmark::kMillisecond);

void BM_ParseTemplate(benchmark::State& state) {
  const std::string& text = LargeTemplate();
  for (auto _ : state) {
    ErrorRecord errors;
    TemplateParser parser(nullptr, &errors, nullptr, nullptr);
    std::unique_ptr<StatementList> tree(parser.ParseTemplateText(text.c_str(), nullptr, nullptr));
    if (tree == nullptr) state.SkipWithError("the template does not parse");
    benchmark::DoNotOptimize(tree.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTemplate)->Unit(benchmark::kMillisecond);

// A detail section of `rows` rows of five citations each, over a fixture answer.
void BM_RenderDetail(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  FixtureRun run;
  std::vector<std::vector<std::string>> cells(rows);
  std::vector<std::vector<const char*>> pointers(rows);
  for (int r = 0; r < rows; ++r) {
    cells[r] = {std::to_string(r), "Name number " + std::to_string(r),
                "Street " + std::to_string(r % 97), "city", std::to_string(r * 7 % 1000) + ",50"};
    for (const std::string& cell : cells[r]) pointers[r].push_back(cell.c_str());
  }
  run.results().Add(MakeAnswer("people", {"id", "name", "street", "city", "price"}, pointers));
  const char* text =
      "<table>\n<%begindetail people%><tr><td><%id%></td><td><%name%></td><td><%street%></td>"
      "<td><%city%></td><td><%price%></td></tr>\n<%enddetail%></table>\n";
  ErrorRecord errors;
  TemplateParser parser(nullptr, &errors, nullptr, &run);
  std::unique_ptr<StatementList> tree(parser.ParseTemplateText(text, nullptr, nullptr));
  size_t html = 0;
  for (auto _ : state) {
    TestOutput output;
    PageWriter page(output);
    if (!tree->Execute(page, run) || !page.Flush())
      state.SkipWithError("the template does not render");
    html = output.body_length();
    benchmark::DoNotOptimize(output.body());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html));
  state.counters["ns_per_row"] =
      benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderDetail)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::test

BENCHMARK_MAIN();
