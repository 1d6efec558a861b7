// The statement nodes of a parsed HTD template: lists, HTML text, citations, labels, if and
// elseif, detail sections and for loops (includes have a file of their own).
#pragma once

#include <cstdint>

#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/template_node.h"
#include "common/pointer_array.h"

namespace dv {

class Variable;

using TemplateNodeArray = ObjectArray<TemplateNode>;

// A sequence of nodes executed in order; the first failing child fails the list and the
// children after it do not run.
class StatementList : public TemplateNode {
 public:
  explicit StatementList(int32_t line);
  // Deletes the children from the last to the first.
  ~StatementList() override;
  int Kind() const override { return kNodeStatementList; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

  // Takes `node`; a null node is accepted and ignored. False when the list cannot grow
  // (the node is deleted).
  [[nodiscard]] bool Append(TemplateNode* node);
  int Count() const { return children_.Count(); }
  TemplateNode* At(int index) const { return children_.At(index); }

 private:
  TemplateNodeArray children_;
};

// Literal HTML. With whitespace mode 2 every blank and every character 9 to 13 is removed,
// with mode 1 every CR and LF; the removal changes the stored text, so that the node gives
// the same text when a loop runs it again.
class HtmlTextNode : public TemplateNode {
 public:
  // Takes `text` (from malloc; may be null) of `length` bytes.
  HtmlTextNode(int32_t line, char* text, uint32_t length);
  ~HtmlTextNode() override;
  int Kind() const override { return kNodeHtmlText; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

  const char* text() const { return text_; }

 private:
  char* text_;
  uint32_t length_;
  int applied_mode_ = 0;
};

// <% expression %> or <% expression; display mode %>. Integer and Boolean values print in
// their default form (the display mode is not evaluated); other kinds print in the display
// mode, which must be of an integer kind (error 69).
class CitationNode : public TemplateNode {
 public:
  CitationNode(int32_t line, ExpressionNode* expression, ExpressionNode* display_mode);
  ~CitationNode() override;
  int Kind() const override { return kNodeCitation; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

 private:
  // Writes the escaped text of a String variable straight into the page: 1 or 0 as
  // Execute, -1 when the value is not such a text (Execute then evaluates the call).
  [[nodiscard]] int ExecuteEscapedName(PageWriter& output, TemplateContext& context);

  ExpressionNode* expression_;
  ExpressionNode* display_mode_;
  // For <%Str2HTMLConstStr(name)%>: the name, known when the node is made, so that a row
  // of a detail section escapes in one pass without the call's copies.
  const VariableRefNode* escaped_name_ = nullptr;
};

// <%:name%>: the place of a text that a program hands back; the run sets the text of the
// labels that stand directly in the template's top list.
class LabelNode : public TemplateNode {
 public:
  // Takes `name` (from malloc).
  LabelNode(int32_t line, char* name) : TemplateNode(line), name_(name) {}
  ~LabelNode() override;
  int Kind() const override { return kNodeLabel; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

  const char* name() const { return name_ != nullptr ? name_ : ""; }
  // The text for this run (copied; null: none). False when memory is short.
  [[nodiscard]] bool SetText(const char* text);
  const char* text() const { return text_; }

 private:
  char* name_;
  char* text_ = nullptr;
};

// Evaluates an if or elseif condition into a Boolean state: a Boolean as it is (a byte
// other than 0 and the NONE byte is TRUE); a Short or Integer nonzero TRUE, 0 FALSE, NONE
// NONE; any other kind is error 70. Logs the condition and its value at the debug levels.
int EvaluateCondition(const ExpressionNode* condition, int32_t line, TemplateContext& context,
                      bool* truth);

// One branch of an elseif chain; a branch that is not taken runs the next one.
class ElseIfNode : public TemplateNode {
 public:
  ElseIfNode(int32_t line, ExpressionNode* condition, StatementList* then_list)
      : TemplateNode(line), condition_(condition), then_list_(then_list) {}
  ~ElseIfNode() override;
  int Kind() const override { return kNodeElseIf; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

  // Takes the next branch.
  void SetNext(ElseIfNode* next) { next_ = next; }
  ElseIfNode* next() const { return next_; }
  // Set by Execute: whether this branch (or a later one) was taken.
  bool taken() const { return taken_ != 0; }

 private:
  ExpressionNode* condition_;
  StatementList* then_list_;
  ElseIfNode* next_ = nullptr;
  int32_t taken_ = 0;
};

// <%if%> ... [<%elseif%> ...] [<%else%> ...] <%endif%>. A condition that is FALSE or NONE
// goes to the elseif branches and then to the else branch.
class IfNode : public TemplateNode {
 public:
  IfNode(int32_t line, ExpressionNode* condition, StatementList* then_list,
         StatementList* else_list, ElseIfNode* else_if)
      : TemplateNode(line),
        condition_(condition),
        then_list_(then_list),
        else_list_(else_list),
        else_if_(else_if) {}
  ~IfNode() override;
  int Kind() const override { return kNodeIf; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

 private:
  ExpressionNode* condition_;
  StatementList* then_list_;
  StatementList* else_list_;
  ElseIfNode* else_if_;
};

// <%begindetail name%> ... [<%else%> ...] <%enddetail%>: the body once per row of the
// SELECT answer of that name, or the else list once when it has no rows.
class DetailNode : public TemplateNode {
 public:
  // Takes `name` (from malloc) and the lists.
  DetailNode(int32_t line, char* name, StatementList* body, StatementList* else_list)
      : TemplateNode(line), name_(name), body_(body), else_list_(else_list) {}
  ~DetailNode() override;
  int Kind() const override { return kNodeDetail; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

  const char* name() const { return name_ != nullptr ? name_ : ""; }

 private:
  char* name_;
  StatementList* body_;
  StatementList* else_list_;
};

// <%for i := start to|downto end [step s]%> ... <%endfor%>. The bounds and the step must be
// of integer kinds and the step above 0 (error 56); the counter is kept in 64 bits, and the
// loop variable (a variable of the run, created as the Integer NONE when missing) follows
// it: after the loop it holds the first value past the end, or the start when the body
// never ran.
class ForNode : public TemplateNode {
 public:
  // Takes `name` (from malloc), the expressions (the step may be null) and the body.
  ForNode(int32_t line, char* name, ExpressionNode* start, ExpressionNode* end,
          ExpressionNode* step, bool upward, StatementList* body);
  ~ForNode() override;
  int Kind() const override { return kNodeFor; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

  const char* name() const { return name_ != nullptr ? name_ : ""; }
  // The run context's StepLoopVariable: the counter moves by the step (up for "to", down
  // for "downto") and the loop variable takes it; kPastRange when the counter would leave
  // the 64-bit range (the loop then ends).
  [[nodiscard]] LoopStep StepCounter(ErrorRecord* errors);

 private:
  // Evaluates start, end and step into the running fields; 0 after error 56 (or the
  // expression's own error).
  [[nodiscard]] int EvaluateBounds(TemplateContext& context);
  // The loop variable becomes the counter: an Integer, or a BigInt beyond the Integer range.
  int StoreCounter(ErrorRecord* errors);

  char* name_;
  ExpressionNode* start_;
  ExpressionNode* end_;
  ExpressionNode* step_;
  bool upward_;
  StatementList* body_;
  // The running loop.
  Variable* variable_ = nullptr;
  int64_t start_value_ = 0;
  int64_t end_value_ = 0;
  int64_t step_value_ = 1;
  int64_t counter_ = 0;
};

}  // namespace dv
