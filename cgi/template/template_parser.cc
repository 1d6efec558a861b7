// TemplateParser, the template level: the entry points, blocks with their closing words,
// citations, labels, if/elseif/else, detail sections, for loops and includes.
#include "cgi/template/template_parser.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/expression/template_lexer.h"
#include "cgi/expression/template_limits.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/template/include_node.h"
#include "cgi/template/statement_nodes.h"
#include "dvkernel.h"

namespace dv {
namespace {

using ListHolder = std::unique_ptr<StatementList>;
using ExpressionHolder = std::unique_ptr<ExpressionNode>;

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};
using NameHolder = std::unique_ptr<char, FreeDeleter>;

}  // namespace

TemplateParser::TemplateParser(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                               CitationResolver* resolver)
    : ExpressionParser(log, errors, connection, resolver) {}

void TemplateParser::Reset() {
  ExpressionParser::Reset();
  open_ifs_ = open_details_ = open_fors_ = 0;
}

// ---- Entry points ----

StatementList* TemplateParser::ParseObject(const char* object_name, DvNumber number,
                                           char** connector_text, int32_t* connector_line) {
  Reset();
  if (connector_text != nullptr) *connector_text = nullptr;
  if (connector_line != nullptr) *connector_line = 0;
  lexer_ =
      new (std::nothrow) TemplateLexer(log_, errors_, connection_, resolver_, object_name, number);
  if (lexer_ == nullptr) {
    OutOfMemory();
    return nullptr;
  }
  if (lexer_->state() == 0) return nullptr;  // the text could not be read: error 20
  return ParseWholeTemplate(connector_text, connector_line);
}

StatementList* TemplateParser::ParseTemplateText(const char* text, char** connector_text,
                                                 int32_t* connector_line) {
  Reset();
  if (connector_text != nullptr) *connector_text = nullptr;
  if (connector_line != nullptr) *connector_line = 0;
  lexer_ = new (std::nothrow) TemplateLexer(log_, errors_, connection_, resolver_, text, 1, 1);
  if (lexer_ == nullptr || lexer_->state() == 0) {
    OutOfMemory();
    return nullptr;
  }
  return ParseWholeTemplate(connector_text, connector_line);
}

StatementList* TemplateParser::ParseWholeTemplate(char** connector_text, int32_t* connector_line) {
  StatementList* tree = ParseBlock();
  if (tree == nullptr) return nullptr;
  int32_t line = 0;
  char* text = lexer_->TakeConnectorText(&line);
  if (connector_text != nullptr) {
    *connector_text = text;
  } else if (text != nullptr) {
    KernelFree(text);
  }
  if (connector_line != nullptr) *connector_line = line;
  return tree;
}

// ---- Blocks ----

StatementList* TemplateParser::ParseBlock() {
  ListHolder list(new (std::nothrow) StatementList(GetTokenLine()));
  if (list == nullptr) {
    OutOfMemory();
    return nullptr;
  }
  while (true) {
    int32_t type = PeekTokenType();
    int32_t line = GetTokenLine();
    TemplateNode* node = nullptr;
    switch (type) {
      case kTokenNone:
        // A lexer that failed did not read the template to its end: no page from a part.
        if (lexer_ == nullptr || lexer_->failed()) return nullptr;
        if (open_ifs_ > 0) {
          if (errors_ != nullptr) errors_->ReportUnendedIf(resolver_);
          return nullptr;
        }
        if (open_details_ > 0) {
          if (errors_ != nullptr) errors_->ReportUnendedDetail(resolver_);
          return nullptr;
        }
        if (open_fors_ > 0) {
          if (errors_ != nullptr) errors_->ReportUnendedFor(resolver_);
          return nullptr;
        }
        return list.release();
      case kTokenHtmlText: {
        Token* token = nullptr;
        if (!ExpectToken(kTokenHtmlText, &token)) return nullptr;
        std::unique_ptr<Token> owned(token);
        auto* html = static_cast<HtmlTextToken*>(token);
        uint32_t length = html->length();
        if (length == 0) continue;
        char* text = html->TakeText();
        node = new (std::nothrow) HtmlTextNode(token->line(), text, length);
        if (node == nullptr) {
          std::free(text);
          OutOfMemory();
          return nullptr;
        }
        break;
      }
      case kTokenOpenBracket:
        if (!ExpectToken(kTokenOpenBracket, nullptr)) return nullptr;
        node = ParseCitation();
        if (node == nullptr) return nullptr;
        break;
      case kTokenIf:
      case kTokenBeginDetail:
      case kTokenFor:
        // Each open statement is a level of this parser's stack, and of the run's later.
        if (open_ifs_ + open_details_ + open_fors_ >= kTemplateStatementNestingMax) {
          if (errors_ != nullptr) errors_->ReportSyntaxError(line, resolver_);
          return nullptr;
        }
        if (type == kTokenIf) {
          ++open_ifs_;
          if ((node = ParseIf()) == nullptr) return nullptr;
        } else if (type == kTokenBeginDetail) {
          ++open_details_;
          if ((node = ParseDetail()) == nullptr) return nullptr;
        } else {
          ++open_fors_;
          if ((node = ParseFor()) == nullptr) return nullptr;
        }
        break;
      case kTokenInclude:
        if ((node = ParseInclude()) == nullptr) return nullptr;
        break;
      case kTokenElse:
        if (open_ifs_ > 0 || open_details_ > 0) return list.release();
        if (errors_ != nullptr) errors_->ReportUnexpectedElse(line, resolver_);
        return nullptr;
      case kTokenElseIf:
        if (open_ifs_ > 0) return list.release();
        if (errors_ != nullptr) errors_->ReportUnexpectedElseif(line, resolver_);
        return nullptr;
      case kTokenEndif:
        if (open_ifs_ > 0) {
          --open_ifs_;
          return list.release();
        }
        if (errors_ != nullptr) errors_->ReportUnexpectedEndif(line, resolver_);
        return nullptr;
      case kTokenEndDetail:
        if (open_details_ > 0) {
          --open_details_;
          return list.release();
        }
        if (errors_ != nullptr) errors_->ReportUnexpectedEnddetail(line, resolver_);
        return nullptr;
      case kTokenEndFor:
        if (open_fors_ > 0) {
          --open_fors_;
          return list.release();
        }
        if (errors_ != nullptr) errors_->ReportUnexpectedEndfor(line, resolver_);
        return nullptr;
      default:
        if (errors_ != nullptr) errors_->ReportSyntaxError(line, resolver_);
        return nullptr;
    }
    if (!list->Append(node)) {
      OutOfMemory();
      return nullptr;
    }
  }
}

// ---- Statements ----

TemplateNode* TemplateParser::ParseCitation() {
  if (PeekTokenType() == kTokenColon) {
    ExpectToken(kTokenColon, nullptr);
    int32_t line = 0;
    NameHolder name(ExpectName(&line));
    if (name == nullptr || !ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
    TemplateNode* label = new (std::nothrow) LabelNode(line, name.get());
    if (label == nullptr) return OutOfMemory();
    name.release();
    return label;
  }
  int32_t line = GetTokenLine();
  ExpressionHolder cited(ParseExpression());
  if (cited == nullptr) return nullptr;
  ExpressionHolder mode;
  int32_t type = PeekTokenType();
  if (type == kTokenSemicolon) {
    ExpectToken(kTokenSemicolon, nullptr);
    mode.reset(ParseExpression());
    if (mode == nullptr || !ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
  } else if (type == kTokenCloseBracket) {
    ExpectToken(kTokenCloseBracket, nullptr);
  } else {
    return SyntaxError();
  }
  TemplateNode* node = new (std::nothrow) CitationNode(line, cited.get(), mode.get());
  if (node == nullptr) return OutOfMemory();
  cited.release();
  mode.release();
  return node;
}

TemplateNode* TemplateParser::ParseElseIfChain() {
  std::unique_ptr<ElseIfNode> first;
  ElseIfNode* last = nullptr;
  while (PeekTokenType() == kTokenElseIf) {
    ExpectToken(kTokenElseIf, nullptr);
    int32_t line = GetTokenLine();
    ExpressionHolder condition(ParseExpression());
    if (condition == nullptr || !ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
    ListHolder then_list(ParseBlock());
    if (then_list == nullptr) return nullptr;
    auto* branch = new (std::nothrow) ElseIfNode(line, condition.get(), then_list.get());
    if (branch == nullptr) return OutOfMemory();
    condition.release();
    then_list.release();
    if (last == nullptr) {
      first.reset(branch);
    } else {
      last->SetNext(branch);
    }
    last = branch;
  }
  return first.release();
}

TemplateNode* TemplateParser::ParseIf() {
  int32_t line = GetTokenLine();
  ExpectToken(kTokenIf, nullptr);
  ExpressionHolder condition(ParseExpression());
  if (condition == nullptr || !ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
  ListHolder then_list(ParseBlock());
  if (then_list == nullptr) return nullptr;
  std::unique_ptr<ElseIfNode> chain;
  ListHolder else_list;
  while (true) {
    int32_t type = PeekTokenType();
    if (type == kTokenElse) {
      ExpectToken(kTokenElse, nullptr);
      if (!ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
      else_list.reset(ParseBlock());
      if (else_list == nullptr || !ExpectToken(kTokenEndif, nullptr) ||
          !ExpectToken(kTokenCloseBracket, nullptr)) {
        return nullptr;
      }
      break;
    }
    if (type == kTokenEndif) {
      ExpectToken(kTokenEndif, nullptr);
      if (!ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
      break;
    }
    if (type == kTokenElseIf && chain == nullptr) {
      chain.reset(static_cast<ElseIfNode*>(ParseElseIfChain()));
      if (chain == nullptr) return nullptr;
      continue;
    }
    return SyntaxError();
  }
  TemplateNode* node = new (std::nothrow)
      IfNode(line, condition.get(), then_list.get(), else_list.get(), chain.get());
  if (node == nullptr) return OutOfMemory();
  condition.release();
  then_list.release();
  else_list.release();
  chain.release();
  return node;
}

TemplateNode* TemplateParser::ParseDetail() {
  int32_t line = GetTokenLine();
  ExpectToken(kTokenBeginDetail, nullptr);
  NameHolder name(ExpectName(nullptr));
  if (name == nullptr || !ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
  ListHolder body(ParseBlock());
  if (body == nullptr) return nullptr;
  ListHolder else_list;
  int32_t type = PeekTokenType();
  if (type == kTokenElse) {
    ExpectToken(kTokenElse, nullptr);
    if (!ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
    else_list.reset(ParseBlock());
    if (else_list == nullptr || !ExpectToken(kTokenEndDetail, nullptr) ||
        !ExpectToken(kTokenCloseBracket, nullptr)) {
      return nullptr;
    }
  } else if (type == kTokenEndDetail) {
    ExpectToken(kTokenEndDetail, nullptr);
    if (!ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
  } else {
    return SyntaxError();
  }
  TemplateNode* node = new (std::nothrow) DetailNode(line, name.get(), body.get(), else_list.get());
  if (node == nullptr) return OutOfMemory();
  name.release();
  body.release();
  else_list.release();
  return node;
}

TemplateNode* TemplateParser::ParseFor() {
  ExpectToken(kTokenFor, nullptr);
  int32_t line = 0;
  NameHolder name(ExpectName(&line));
  if (name == nullptr || !ExpectToken(kTokenAssign, nullptr)) return nullptr;
  ExpressionHolder start(ParseExpression());
  if (start == nullptr) return nullptr;
  int32_t direction = PeekTokenType();
  if (direction != kTokenTo && direction != kTokenDownto) return SyntaxError();
  ExpectToken(direction, nullptr);
  ExpressionHolder end(ParseExpression());
  if (end == nullptr) return nullptr;
  ExpressionHolder step;
  int32_t type = PeekTokenType();
  if (type == kTokenStep) {
    ExpectToken(kTokenStep, nullptr);
    step.reset(ParseExpression());
    if (step == nullptr || !ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
  } else if (type == kTokenCloseBracket) {
    ExpectToken(kTokenCloseBracket, nullptr);
  } else {
    return SyntaxError();
  }
  ListHolder body(ParseBlock());
  if (body == nullptr || !ExpectToken(kTokenEndFor, nullptr) ||
      !ExpectToken(kTokenCloseBracket, nullptr)) {
    return nullptr;
  }
  TemplateNode* node = new (std::nothrow) ForNode(line, name.get(), start.get(), end.get(),
                                                  step.get(), direction == kTokenTo, body.get());
  if (node == nullptr) return OutOfMemory();
  name.release();
  start.release();
  end.release();
  step.release();
  body.release();
  return node;
}

TemplateNode* TemplateParser::ParseInclude() {
  ExpectToken(kTokenInclude, nullptr);
  int32_t line = 0;
  NameHolder name(ExpectName(&line));
  if (name == nullptr || !ExpectToken(kTokenCloseBracket, nullptr)) return nullptr;
  TemplateNode* node = new (std::nothrow) IncludeNode(line, name.get());
  if (node == nullptr) return OutOfMemory();
  return node;
}

}  // namespace dv
