// TemplateParser: reads an HTD template into a tree of template nodes by recursive descent
// over the lexer's tokens, and (as an ExpressionParser) a lone HTD expression.
#pragma once

#include <cstdint>

#include "cgi/diag/kernel_access.h"
#include "cgi/expression/expression_parser.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class RequestLog;
class StatementList;
class TemplateNode;

// The syntax of the template language: a template is a block of HTML text, citations
// <% e %> and <% e; mode %>, labels <%:name%> and the statements if/elseif/else/endif,
// begindetail/else/enddetail, for/endfor and include; a block ends at the closing word of
// any open statement, and the statement that owns it checks the word. Its expressions are
// read by the expression parser this parser extends.
//
// No page is built from a part of a template: a lexical failure fails the whole parse.
class TemplateParser : public ExpressionParser {
 public:
  TemplateParser(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                 CitationResolver* resolver);
  TemplateParser(const TemplateParser&) = delete;
  TemplateParser& operator=(const TemplateParser&) = delete;

  // Destroys the current lexer and zeroes the counters; every parse begins with it.
  void Reset() override;

  // Parses the stored text of WWW object `number`. On success the out places receive the
  // text of its connector blocks (kernel memory, freed by the caller with KernelFree; null
  // without blocks) and the line on which the first block began (0 without); on failure
  // null and 0.
  StatementList* ParseObject(const char* object_name, DvNumber number, char** connector_text,
                             int32_t* connector_line);
  // The same over a template text (tests, benchmarks, templates not from the catalogue).
  StatementList* ParseTemplateText(const char* text, char** connector_text,
                                   int32_t* connector_line);

 private:
  StatementList* ParseWholeTemplate(char** connector_text, int32_t* connector_line);
  StatementList* ParseBlock();
  TemplateNode* ParseCitation();
  TemplateNode* ParseIf();
  TemplateNode* ParseElseIfChain();
  TemplateNode* ParseDetail();
  TemplateNode* ParseFor();
  TemplateNode* ParseInclude();

  int32_t open_ifs_ = 0;
  int32_t open_details_ = 0;
  int32_t open_fors_ = 0;
};

}  // namespace dv
