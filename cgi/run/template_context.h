// TemplateContext: what a running template asks of the run it belongs to (the WWW object
// run context implements it), and LoopStep, what moving a for statement's counter did.
#pragma once

#include "cgi/diag/kernel_access.h"
#include "common/www_object_kind.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class ForNode;
class RequestLog;
class ResponseOutput;
class SelectResult;
class Variable;
class VariableSet;

// What moving a for statement's counter by its step did.
enum class LoopStep {
  kMoved,      // the loop variable holds the next value
  kFailed,     // error 57 is recorded
  kPastRange,  // the counter would leave the 64-bit range: the loop ends
};

// The run a template executes in: its resolver, log, error record, connection and
// variables, the whitespace mode of the connector, the detail and for stacks, and the run
// of included objects. The run context of the request (WwwObjectRun) implements it; every
// pointer it hands out stays valid while the template executes.
class TemplateContext {
 public:
  virtual ~TemplateContext() = default;

  virtual CitationResolver& Resolver() = 0;
  virtual RequestLog* Log() const = 0;
  virtual ErrorRecord* Errors() const = 0;
  virtual KernelConnection Connection() const = 0;
  virtual VariableSet* Variables() const = 0;
  // 0 none, 1 CR and LF removed from HTML text, 2 all blanks removed.
  virtual int WhitespaceMode() const = 0;

  // The first SELECT answer of that name (without regard to case), or null.
  virtual SelectResult* FindSelectResult(const char* name) = 0;
  // A frame {result, row 0} on the detail stack: 1, or 0 after error 57.
  [[nodiscard]] virtual int PushDetail(SelectResult* result) = 0;
  // The innermost frame moves to its next row.
  virtual void NextDetailRecord() = 0;
  // Removes the innermost frame: 1, or 0 when the stack is empty.
  [[nodiscard]] virtual int PopDetail() = 0;

  // The variable of that name in the run's set, or a new one there holding the Integer
  // NONE; null after error 57.
  virtual Variable* GetLoopVariable(const char* name) = 0;
  // The for statement on the for stack (borrowed): 1, or 0 after error 57.
  [[nodiscard]] virtual int PushFor(ForNode* node) = 0;
  // Moves the loop variable of the innermost for statement by its step.
  [[nodiscard]] virtual LoopStep StepLoopVariable() = 0;
  // Removes the innermost for statement without deleting it: 1.
  virtual int PopFor() = 0;

  // How deep the running object is included (0 for the object the request runs).
  virtual int IncludeDepth() const = 0;
  // Runs the resolved object `name` (number, kind) as an included object: a new run, one
  // include level deeper, on `variables` (a copy the include owns) into `output`. An
  // include inside an error run gives the included object no default error template.
  // Answers what the included run answered.
  virtual int RunIncluded(const char* name, DvNumber number, WwwObjectKind kind,
                          VariableSet* variables, ResponseOutput* output) = 0;
};

}  // namespace dv
