// HtdTemplateEngine: the parser, the tree and the page of one run's templates.
#include "cgi/template/htd_template_engine.h"

#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/expression/citation_lookup.h"
#include "cgi/template/page_writer.h"
#include "cgi/template/statement_nodes.h"
#include "cgi/template/template_parser.h"

namespace dv {

HtdTemplateEngine::HtdTemplateEngine(RequestLog* log, ErrorRecord* errors,
                                     KernelConnection connection, CitationResolver* resolver)
    : errors_(errors),
      parser_(new (std::nothrow) TemplateParser(log, errors, connection, resolver)) {}

HtdTemplateEngine::~HtdTemplateEngine() {
  // A tree left to the process end goes with the process, which ends next.
  if (tree_left_to_process_end_) tree_ = nullptr;
  DropTree();
  delete parser_;
}

int HtdTemplateEngine::Parse(const char* name, DvNumber number, char** connector_text,
                             int32_t* connector_line) {
  DropTree();
  tree_ = parser_->ParseObject(name, number, connector_text, connector_line);
  return tree_ != nullptr ? 1 : 0;
}

void HtdTemplateEngine::DropTree() {
  delete tree_;
  tree_ = nullptr;
}

void HtdTemplateEngine::DumpTree(RequestLog* log) const {
  DumpNode(tree_, log);
}

int HtdTemplateEngine::TopNodeCount() const {
  return tree_ != nullptr ? tree_->Count() : 0;
}

const char* HtdTemplateEngine::LabelNameAt(int n) const {
  TemplateNode* node = tree_->At(n);
  if (node->Kind() != kNodeLabel) return nullptr;
  return static_cast<LabelNode*>(node)->name();
}

int HtdTemplateEngine::SetLabelTextAt(int n, const char* text) {
  return static_cast<LabelNode*>(tree_->At(n))->SetText(text) ? 1 : 0;
}

int HtdTemplateEngine::WritePage(ResponseOutput* output, TemplateContext& context) {
  PageWriter page(*output);
  if (!tree_->Execute(page, context)) return 0;
  if (!page.Flush()) {
    errors_->ReportOutOfMemory();
    return 0;
  }
  return 1;
}

LoopStep HtdTemplateEngine::StepFor(ForNode* node, ErrorRecord* errors) {
  return node->StepCounter(errors);
}

int HtdTemplateEngine::Resolve(const CitationSources& sources, const VariableRefNode& reference,
                               Variable** out, int* origin) {
  return ResolveCitation(sources, reference, out, origin);
}

int HtdTemplateEngine::Exists(const CitationSources& sources, const ExistsNode& reference,
                              Variable** out, int* status) {
  return ResolveExists(sources, reference, out, status);
}

Variable* HtdTemplateEngine::Borrow(const CitationSources& sources,
                                    const VariableRefNode& reference) {
  return BorrowCitation(sources, reference);
}

SelectResult* HtdTemplateEngine::FindSelectResult(SqlResultArray* results, const char* name) {
  return static_cast<SelectResult*>(FindSqlResult(results, name, true));
}

TemplateEngine* CreateHtdTemplateEngine(RequestLog* log, ErrorRecord* errors,
                                        KernelConnection connection, CitationResolver* resolver) {
  auto* engine = new (std::nothrow) HtdTemplateEngine(log, errors, connection, resolver);
  if (engine != nullptr && !engine->HasParser()) {
    delete engine;
    return nullptr;
  }
  return engine;
}

void InstallTemplateEngine() {
  SetDefaultTemplateEngineFactory(CreateHtdTemplateEngine);
}

}  // namespace dv
