// TemplateEngine: what the run context asks of the HTD template engine (parse a template
// object, place the program labels, write the page, step a for statement, look citations
// up), and the factory that the program installs.
#pragma once

#include <cstdint>

#include "cgi/diag/kernel_access.h"
#include "cgi/run/citation_sources.h"
#include "cgi/run/template_context.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class ExistsNode;
class ForNode;
class RequestLog;
class ResponseOutput;
class SelectResult;
class Variable;
class VariableRefNode;

// The template side of one run. The run context owns one (made by a TemplateEngineFactory)
// and keeps through it the parse tree of the template it runs; the engine owns the parser
// and the tree. Every operation that can fail answers 0 after recording its error (the
// first error wins).
class TemplateEngine {
 public:
  virtual ~TemplateEngine() = default;

  // Parses the stored text of WWW object `number` (`name` for the messages) into the tree,
  // which replaces the one before. 1 on success: the out places receive the text of its
  // connector blocks (kernel memory, freed by the caller with KernelFree; null without
  // blocks) and the line on which the first block began (0 without); 0 with no tree.
  [[nodiscard]] virtual int Parse(const char* name, DvNumber number, char** connector_text,
                                  int32_t* connector_line) = 0;
  // Deletes the tree.
  virtual void DropTree() = 0;
  // The process ends after this run: the tree is left unfreed (common/process_end.h).
  virtual void LeaveTreeToProcessEnd() = 0;
  virtual bool HasTree() const = 0;
  // The tree in the debug form, to `log` (null: nothing).
  virtual void DumpTree(RequestLog* log) const = 0;

  // The nodes of the tree's top list (0 without a tree); the name of node `n` when it is a
  // label, else null. Only the labels that stand directly in the top list receive a text.
  virtual int TopNodeCount() const = 0;
  virtual const char* LabelNameAt(int n) const = 0;
  // Sets the text that label node `n` writes (null: none): 1, 0 when memory is short
  // (nothing reported).
  [[nodiscard]] virtual int SetLabelTextAt(int n, const char* text) = 0;

  // Writes the page of the tree into `output`, running in `context`.
  [[nodiscard]] virtual int WritePage(ResponseOutput* output, TemplateContext& context) = 0;
  // Moves the counter of a for statement of the tree by its step.
  [[nodiscard]] virtual LoopStep StepFor(ForNode* node, ErrorRecord* errors) = 0;

  // The citation lookup of templates over what the run holds (see CitationResolver).
  [[nodiscard]] virtual int Resolve(const CitationSources& sources,
                                    const VariableRefNode& reference, Variable** out,
                                    int* origin) = 0;
  [[nodiscard]] virtual int Exists(const CitationSources& sources, const ExistsNode& reference,
                                   Variable** out, int* status) = 0;
  virtual Variable* Borrow(const CitationSources& sources, const VariableRefNode& reference) = 0;
  // The first SELECT answer of `results` named `name` (without regard to case), or null.
  virtual SelectResult* FindSelectResult(SqlResultArray* results, const char* name) = 0;
};

// Makes the template side of a run (the caller owns it); `resolver` is the run's, through
// which the parser evaluates what it must. Null when memory is short.
using TemplateEngineFactory = TemplateEngine* (*)(RequestLog* log, ErrorRecord* errors,
                                                  KernelConnection connection,
                                                  CitationResolver* resolver);

// The factory a run uses when it is given none (process-wide; the program installs the
// template engine's before requests run). Until then there is none, and a run records that
// memory is short and writes the standard error page.
TemplateEngineFactory DefaultTemplateEngineFactory();
void SetDefaultTemplateEngineFactory(TemplateEngineFactory factory);

}  // namespace dv
