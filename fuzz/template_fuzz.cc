// Fuzz target template: an HTD template text through the lexer (both states), the parser
// (with the dump of its tree) and the interpreter over fixed variables and a small answer,
// writing into a response; the captured connector blocks go to the stand-in runner.
//
// Input fields: the template text, the whitespace mode ("1" or "2"; anything else 0).
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cgi/connector_text/connector_blocks.h"
#include "cgi/diag/error_record.h"
#include "cgi/run/connector_runner.h"
#include "cgi/template/page_writer.h"
#include "cgi/template/statement_nodes.h"
#include "cgi/template/template_parser.h"
#include "dvkernel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/template_fixture.h"

namespace {

// `text` without its white space: the lexer skips the blanks that open a block and adds
// line ends between blocks, so that the two readings of the blocks compare in this form.
std::string WithoutSpace(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') out += c;
  }
  return out;
}

// The connector text layer finds the blocks that the template lexer captured (dvcedit
// splices exactly the blocks that dvcgi runs).
void CompareConnectorBlocks(std::string_view text, const char* captured) {
  std::string found;
  for (const dv::ConnectorBlockSpan& block : dv::FindConnectorBlocks(text)) {
    dv::fuzz::Check(block.closed, "a template that parses closes its connector blocks");
    found += text.substr(block.content_start, block.content_end - block.content_start);
  }
  dv::fuzz::Check(WithoutSpace(found) == WithoutSpace(captured != nullptr ? captured : ""),
                  "the connector text layer and the template lexer find the same blocks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = dv::fuzz::SplitFields(data, size, 2);
  const char* text = fields[0].c_str();

  // The lexer alone, over the text as a template and as the inside of a bracket.
  for (int state : {1, 2}) {
    dv::ErrorRecord errors;
    dv::test::Lex(text, state, &errors);
  }

  dv::fuzz::BoundedRun run;
  run.SetWhitespaceMode(fields[1] == "1" ? 1 : fields[1] == "2" ? 2 : 0);
  dv::TemplateParser parser(run.Log(), &run.errors(), nullptr, &run);
  char* connector = nullptr;
  int32_t line = 0;
  std::unique_ptr<dv::StatementList> tree(parser.ParseTemplateText(text, &connector, &line));
  if (tree == nullptr) {
    dv::fuzz::Check(connector == nullptr && line == 0, "a failed parse hands out no connector");
    dv::fuzz::Check(run.errors().code() != 0, "a failed parse records its error");
    return 0;
  }
  std::string dump;
  tree->Dump(&dump);
  CompareConnectorBlocks(text, connector);

  if (connector != nullptr) {
    dv::fuzz::Check(line >= 1, "a connector block begins on a line of the template");
    std::unique_ptr<dv::ConnectorRunner> runner(
        dv::CreateStandInConnectorRunner(run.Log(), &run.errors(), nullptr));
    if (runner->Load(connector, line, &run.variables())) {
      dv::SqlResultArray answers;
      dv::test::TestOutput ignored;
      runner->Execute(&run.variables(), &answers, &ignored, nullptr);
    }
    KernelFree(connector);
  }

  run.errors().Clear();
  dv::test::TestOutput output;
  dv::PageWriter page(output);
  int executed = tree->Execute(page, run);
  if (executed) page.Flush();
  dv::fuzz::Check(run.detail_depth() == 0 || !executed, "detail sections are left when done");
  dv::fuzz::Check(run.for_depth() == 0 || !executed, "for loops are left when done");
  return 0;
}
