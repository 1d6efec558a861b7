// HtdTemplateEngine: the HTD template engine as the run context reaches it (the parser and
// the parse tree of one run, its page, its for statements, its citation lookup), and its
// installation as the template side of every run.
#pragma once

#include "cgi/run/template_engine.h"

namespace dv {

class StatementList;
class TemplateParser;

// The template side of one run: owns its parser (made at construction; the run reports
// that memory is short when it is missing) and the tree of the template parsed last.
class HtdTemplateEngine : public TemplateEngine {
 public:
  HtdTemplateEngine(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                    CitationResolver* resolver);
  ~HtdTemplateEngine() override;
  HtdTemplateEngine(const HtdTemplateEngine&) = delete;
  HtdTemplateEngine& operator=(const HtdTemplateEngine&) = delete;

  bool HasParser() const { return parser_ != nullptr; }

  int Parse(const char* name, DvNumber number, char** connector_text,
            int32_t* connector_line) override;
  void DropTree() override;
  void LeaveTreeToProcessEnd() override { tree_left_to_process_end_ = true; }
  bool HasTree() const override { return tree_ != nullptr; }
  void DumpTree(RequestLog* log) const override;

  int TopNodeCount() const override;
  const char* LabelNameAt(int n) const override;
  int SetLabelTextAt(int n, const char* text) override;

  int WritePage(ResponseOutput* output, TemplateContext& context) override;
  LoopStep StepFor(ForNode* node, ErrorRecord* errors) override;

  int Resolve(const CitationSources& sources, const VariableRefNode& reference, Variable** out,
              int* origin) override;
  int Exists(const CitationSources& sources, const ExistsNode& reference, Variable** out,
             int* status) override;
  Variable* Borrow(const CitationSources& sources, const VariableRefNode& reference) override;
  SelectResult* FindSelectResult(SqlResultArray* results, const char* name) override;

  const StatementList* tree() const { return tree_; }

 private:
  ErrorRecord* errors_;
  TemplateParser* parser_;
  StatementList* tree_ = nullptr;
  bool tree_left_to_process_end_ = false;
};

// Makes an HtdTemplateEngine (the caller owns it); null when memory is short or the parser
// could not be made.
TemplateEngine* CreateHtdTemplateEngine(RequestLog* log, ErrorRecord* errors,
                                        KernelConnection connection, CitationResolver* resolver);

// Installs the engine as the template side of every run context (main, before requests).
void InstallTemplateEngine();

}  // namespace dv
