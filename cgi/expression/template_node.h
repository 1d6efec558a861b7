// TemplateNode: the abstract node of a parsed HTD template and of its expressions, with the
// node kinds.
#pragma once

#include <cstdint>
#include <string>

#include "cgi/diag/kernel_access.h"
#include "cgi/run/template_context.h"
#include "common/www_object_kind.h"

namespace dv {

class CitationResolver;
class ClientConfig;
class ErrorRecord;
class ForNode;
class PageWriter;
class RequestEnvironment;
class RequestLog;
class ResponseOutput;
class SelectResult;
class Variable;
class VariableSet;

// The node kinds (10 is not used).
enum TemplateNodeKind : int {
  kNodeHtmlText = 1,
  kNodeCitation = 2,
  kNodeStatementList = 3,
  kNodeIf = 4,
  kNodeDetail = 5,
  kNodeFor = 6,
  kNodeOperator = 7,
  kNodeVariableRef = 8,
  kNodeConstant = 9,
  kNodeLabel = 11,
  kNodeExists = 12,
  kNodeInclude = 13,
  kNodeElseIf = 14,
  kNodeFunctionCall = 15,
};

// A node of the tree; it owns its children and texts. The line is the template line on
// which the node begins. Execute writes the node's part of the page into the writer of the
// run's response: 1, or 0 after the failure was reported (the first error wins).
class TemplateNode {
 public:
  explicit TemplateNode(int32_t line) : line_(line) {}
  virtual ~TemplateNode() = default;
  TemplateNode(const TemplateNode&) = delete;
  TemplateNode& operator=(const TemplateNode&) = delete;

  virtual int Kind() const = 0;
  // Appends the node and its children in the debug form of the log.
  virtual void Dump(std::string* out) const = 0;
  virtual int Execute(PageWriter& output, TemplateContext& context) = 0;

  int32_t line() const { return line_; }

 private:
  int32_t line_;
};

// Writes the dump of `node` to the log as one information entry, at the debug levels only.
void DumpNode(const TemplateNode* node, RequestLog* log);

}  // namespace dv
