// TemplateLexer: construction over a stored object or a text, the cursor with its line
// count, the token interface of the parser and the tokens of the expression state.
#include "cgi/expression/template_lexer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/run/citation_resolver.h"
#include "common/letters.h"
#include "common/template_quoting.h"
#include "common/test_alloc.h"
#include "common/text_helpers.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The operators of the expression state, longest first where one begins another. "#" and
// the characters that begin constants and names are decided before this table.
struct OperatorText {
  std::string_view text;
  TokenType type;
};

// The first entry that fits wins, so a new operator has to stand before any entry that is its own
// beginning. With ".=." behind ".", the text "a.=.b" would give a kTokenDot first. Spellings may
// share a type: "!=" and "<>" are one operator to the parser, as are "=" and "==".
constexpr OperatorText kOperators[] = {
    {".=.", kTokenContains}, {"!=", kTokenNotEqual},     {"%>", kTokenCloseBracket},
    {"&&", kTokenAnd},       {"||", kTokenOr},           {".=", kTokenPrefix},
    {":=", kTokenAssign},    {"<=", kTokenLessEqual},    {"<>", kTokenNotEqual},
    {"==", kTokenEqual},     {">=", kTokenGreaterEqual}, {"(", kTokenLeftParen},
    {")", kTokenRightParen}, {"[", kTokenLeftBracket},   {"]", kTokenRightBracket},
    {";", kTokenSemicolon},  {",", kTokenComma},         {"+", kTokenPlus},
    {"-", kTokenMinus},      {"*", kTokenMultiply},      {"/", kTokenDivide},
    {"~", kTokenSimilar},    {"!", kTokenNot},           {"%", kTokenModulo},
    {".", kTokenDot},        {":", kTokenColon},         {"<", kTokenLess},
    {"=", kTokenEqual},      {">", kTokenGreater},
};

// The words of the expression state: operators, and the constants true, false and the
// NONE of each type (boolean 1 or 0 for true and false, -1 for a NONE).
struct WordEntry {
  // In small letters, since EqualWord lowers the text it reads but not this side.
  std::string_view word;
  TokenType token;
  // Read only for a kTokenConstant with a negative `boolean`; the operators carry kExprError as
  // filler.
  ExpressionType type;
  int boolean;
};

// Words are compared whole, so the order is free here: "nonetiny" cannot cut "nonetinyint" short.
// A name spelled like one of these, in any case, is an identifier only when written in back
// quotes, because ReadQuotedName does not look here.
constexpr WordEntry kWords[] = {
    {"or", kTokenOr, kExprError, 0},
    {"and", kTokenAnd, kExprError, 0},
    {"not", kTokenNot, kExprError, 0},
    {"le", kTokenLessEqual, kExprError, 0},
    {"lt", kTokenLess, kExprError, 0},
    {"ge", kTokenGreaterEqual, kExprError, 0},
    {"gt", kTokenGreater, kExprError, 0},
    {"eq", kTokenEqual, kExprError, 0},
    {"ne", kTokenNotEqual, kExprError, 0},
    {"to", kTokenTo, kExprError, 0},
    {"downto", kTokenDownto, kExprError, 0},
    {"step", kTokenStep, kExprError, 0},
    {"mod", kTokenModulo, kExprError, 0},
    {"div", kTokenIntDiv, kExprError, 0},
    {"exists", kTokenExists, kExprError, 0},
    {"contains", kTokenContains, kExprError, 0},
    {"true", kTokenConstant, kExprBoolean, 1},
    {"false", kTokenConstant, kExprBoolean, 0},
    {"nonetiny", kTokenConstant, kExprTinyInt, -1},
    {"nonetinyint", kTokenConstant, kExprTinyInt, -1},
    {"noneshort", kTokenConstant, kExprShort, -1},
    {"noneinteger", kTokenConstant, kExprInteger, -1},
    {"nonebigint", kTokenConstant, kExprBigInt, -1},
    {"nonemoney", kTokenConstant, kExprMoney, -1},
    {"nonereal", kTokenConstant, kExprReal, -1},
    {"noneboolean", kTokenConstant, kExprBoolean, -1},
    {"nonestring", kTokenConstant, kExprString, -1},
    {"noneblob", kTokenConstant, kExprBlob, -1},
    {"nonedate", kTokenConstant, kExprDate, -1},
    {"nonetime", kTokenConstant, kExprTime, -1},
    {"nonetimestamp", kTokenConstant, kExprTimestamp, -1},
};

bool IsAsciiWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool EqualWord(const char* text, uint32_t length, std::string_view word) {
  if (word.size() != length) return false;
  for (uint32_t i = 0; i < length; ++i) {
    if (TemplateLexer::SmallAscii(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

// A load that fails returns with state_ still 0: ReadTokenType then gives kTokenNone at once,
// while failed() stays false.
TemplateLexer::TemplateLexer(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                             CitationResolver* resolver, const char* object_name, DvNumber number)
    : log_(log), errors_(errors), connection_(connection), resolver_(resolver) {
  if (log_ != nullptr) log_->InfoF("reading the %s object\n", object_name ? object_name : "");
  block_ = DefinitionLoad(connection_, number, kDvCategoryWww);
  if (block_ == nullptr) {
    if (errors_ != nullptr) errors_->ReportSqlServerError(connection_);
    return;
  }
  text_ = block_;
  // Only text_ moves past the header; block_ keeps the address that KernelFree needs.
  if (DefinitionHeaderTest(block_, nullptr, 0)) text_ = block_ + DV_DEFINITION_HEADER_LENGTH;
  length_ = static_cast<uint32_t>(std::strlen(text_));
  state_ = 1;
  line_ = 1;
  if (length_ > 0 && IsBreakStart(0)) ++line_;
}

TemplateLexer::TemplateLexer(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                             CitationResolver* resolver, const char* text, int32_t line, int state)
    : log_(log), errors_(errors), connection_(connection), line_(line), resolver_(resolver) {
  if (text != nullptr) Copy(text, {}, state);
}

TemplateLexer::TemplateLexer(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                             CitationResolver* resolver, std::string_view text,
                             std::string_view end, int32_t line, int state)
    : log_(log), errors_(errors), connection_(connection), line_(line), resolver_(resolver) {
  Copy(text, end, state);
}

void TemplateLexer::Copy(std::string_view text, std::string_view end, int state) {
  size_t length = text.size() + end.size();
  // A copy of the lexer's own lives on the C heap: kernel memory (a registered block) is
  // for what the kernel hands over, and costs a registration per expression.
  block_ = static_cast<char*>(HeapAlloc(length + 1));
  // What depends on the block is set after the allocation succeeds, so a return for want of memory
  // leaves state_ at 0 and the lexer without tokens.
  if (block_ == nullptr) return;
  block_on_heap_ = true;
  if (!text.empty()) std::memcpy(block_, text.data(), text.size());
  if (!end.empty()) std::memcpy(block_ + text.size(), end.data(), end.size());
  block_[length] = '\0';
  text_ = block_;
  length_ = static_cast<uint32_t>(length);
  state_ = state;
  if (length_ > 0 && IsBreakStart(0)) ++line_;
}

// current_ and spare_ are different objects whenever both are set, as ExpectToken and MakeSimple
// clear the one when they fill the other. The block goes back to the allocator it came from, and
// capture_ is still held only if TakeConnectorText did not hand it over.
TemplateLexer::~TemplateLexer() {
  delete current_;
  delete spare_;
  if (block_on_heap_) {
    std::free(block_);
  } else if (block_ != nullptr) {
    KernelFree(block_);
  }
  if (capture_ != nullptr) KernelFree(capture_);
}

// ---- Cursor ----

void TemplateLexer::AdvanceBy(uint32_t count) {
  // Stepping one by one keeps line_ right when the span holds line breaks; steps past the end do
  // nothing.
  for (uint32_t i = 0; i < count; ++i) Advance();
}

void TemplateLexer::Restore(Mark mark) {
  position_ = mark.position;
  line_ = mark.line;
}

void TemplateLexer::SkipBlanks() {
  while (IsBlank(Peek())) Advance();
}

// The answer is a length in bytes, so callers can advance by it: 1 for "a", 2 for a letter of two
// UTF-8 bytes, 0 for a digit, a blank or the end.
uint32_t TemplateLexer::LetterAt(uint32_t offset) const {
  int c = PeekAt(offset);
  if (c < 0) return 0;
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? 1 : 0;
  char32_t code_point = 0;
  std::string_view rest(text_ + position_ + offset, length_ - position_ - offset);
  size_t size = DecodeUtf8(rest, &code_point);
  return size > 0 && IsLetter(code_point) ? static_cast<uint32_t>(size) : 0;
}

uint32_t TemplateLexer::WordCharAt(uint32_t offset) const {
  int c = PeekAt(offset);
  if ((c >= '0' && c <= '9') || c == '_') return 1;
  return LetterAt(offset);
}

// ---- The parser's interface ----

int32_t TemplateLexer::ReadTokenType() {
  if (state_ == 0 || failed_) return kTokenNone;
  if (!ReadToken()) return kTokenNone;
  if (current_ == nullptr) {
    if (errors_ != nullptr) errors_->ReportTokenUnreadable();
    failed_ = true;
    return kTokenNone;
  }
  return current_type_;
}

int TemplateLexer::ExpectToken(int32_t wanted, Token** out) {
  if (out != nullptr) *out = nullptr;
  // A token that cannot be read leaves no current token and sets failed_.
  if (current_ == nullptr && state_ != 0 && !failed_) (void)ReadToken();
  if (current_ == nullptr) {
    // After a lexical failure its error stands; only a real end of the text is error 58.
    if (!failed_ && errors_ != nullptr) errors_->ReportUnexpectedTemplateEnd();
    return 0;
  }
  // A mismatch does not set failed_ and keeps the token, so the parser can still ask for its type
  // or line, or take it with another `wanted`.
  if (wanted != kTokenNone && current_type_ != wanted) {
    if (log_ != nullptr) {
      log_->InfoF("CHYBA: ocekavam token %s na radku %d\n", TokenTypeName(wanted),
                  current_->line());
    }
    if (errors_ != nullptr) errors_->ReportSyntaxError(current_->line(), resolver_);
    return 0;
  }
  // The token goes to the caller, waits in spare_ for MakeSimple, or is deleted. The cast holds
  // because current_simple_ is set to true by MakeSimple after it has made a SimpleToken. In each
  // case current_ is then cleared, so the next look reads on.
  if (out != nullptr) {
    *out = current_;
  } else if (current_simple_ && spare_ == nullptr) {
    spare_ = static_cast<SimpleToken*>(current_);
  } else {
    delete current_;
  }
  current_ = nullptr;
  return 1;
}

int32_t TemplateLexer::GetTokenLine() {
  if (current_ == nullptr) PeekTokenType();
  return current_ != nullptr ? current_->line() : 0;
}

char* TemplateLexer::TakeConnectorText(int32_t* first_line) {
  char* text = capture_;
  // capture_first_line_ is not reset below, so the test on the text is what makes a second call
  // answer 0.
  if (first_line != nullptr) *first_line = text != nullptr ? capture_first_line_ : 0;
  capture_ = nullptr;
  capture_length_ = 0;
  capture_capacity_ = 0;
  return text;
}

// ---- Reading ----

int TemplateLexer::ReadToken() {
  delete current_;
  current_ = nullptr;
  if (failed_) return 0;
  if (state_ == 1) return ReadHtmlState();
  if (state_ == 2) return ReadExpressionState();
  return 0;
}

// Callers pass the result of a nothrow new straight in, so null here means that memory ran short.
int TemplateLexer::MakeToken(Token* token) {
  if (token == nullptr) return OutOfMemory();
  current_ = token;
  current_type_ = token->Type();
  current_simple_ = false;
  return 1;
}

int TemplateLexer::MakeSimple(TokenType type) {
  SimpleToken* token = spare_;
  if (token != nullptr) {
    spare_ = nullptr;
    token->Reuse(line_, type);
  } else {
    token = new (std::nothrow) SimpleToken(line_, type);
  }
  // MakeToken resets current_simple_, so the flag can be set only after this call.
  if (!MakeToken(token)) return 0;
  current_simple_ = true;
  return 1;
}

int TemplateLexer::InvalidExpression() {
  if (errors_ != nullptr) errors_->ReportInvalidExpression(line_, resolver_);
  failed_ = true;
  return 0;
}

int TemplateLexer::OutOfMemory() {
  if (errors_ != nullptr) errors_->ReportOutOfMemory();
  failed_ = true;
  return 0;
}

// The first character picks the reader. A sign is not part of a number: "-5" becomes kTokenMinus
// and then the constant 5. Words such as "and" go through ReadWord and yield the same types as
// their signs.
int TemplateLexer::ReadExpressionState() {
  SkipBlanks();
  int c = Peek();
  if (c < 0) return InvalidExpression();  // a bracket that is never closed
  if (c == '#') {
    // "#65" starts a string constant with a character code; "#" before anything but a digit gives
    // kTokenCount.
    if (PeekAt(1) >= '0' && PeekAt(1) <= '9') return ReadStringConstant();
    Advance();
    return MakeSimple(kTokenCount);
  }
  if (c == '\'' || c == '"') return ReadStringConstant();
  if (c == '`') return ReadQuotedName();
  if (c >= '0' && c <= '9') return ReadNumber();
  if (c == '_' || LetterAt(0) > 0) return ReadWord();
  for (const OperatorText& entry : kOperators) {
    if (entry.text[0] != c || !LookAheadIs(entry.text)) continue;
    AdvanceBy(static_cast<uint32_t>(entry.text.size()));
    // The bracket is still returned as a token; the change of state takes effect with the next
    // ReadToken, which goes on in the HTML state.
    if (entry.type == kTokenCloseBracket) state_ = 1;
    return MakeSimple(entry.type);
  }
  return InvalidExpression();  // a single "&" or "|", or any other character
}

int TemplateLexer::ReadQuotedName() {
  uint32_t start = position_;
  size_t end = TemplateQuotedPartEnd(std::string_view(text_, length_), position_);
  if (end == std::string_view::npos) {
    // The cursor goes to the end first, so the error carries the last line of the text.
    AdvanceBy(length_ - position_);
    return InvalidExpression();
  }
  AdvanceBy(static_cast<uint32_t>(end) - position_);
  // The back quotes stay in the name: `a b` is stored with five characters.
  char* name = DuplicateStringN(text_ + start, position_ - start);
  if (name == nullptr) return OutOfMemory();
  IdentifierToken* token = new (std::nothrow) IdentifierToken(line_, name);
  // The token owns the name once it exists; without a token the name still has to be freed here,
  // and MakeToken reports the null.
  if (token == nullptr) std::free(name);
  return MakeToken(token);
}

// The length counts bytes: in "aé1" the first run takes "a", the step after it the two bytes of
// "é", the next run "1", and the word is 4 bytes long. A digit cannot come first, as
// ReadExpressionState sends digits to ReadNumber.
int TemplateLexer::ReadWord() {
  uint32_t start = position_;
  while (true) {
    // A run of ASCII letters, digits and "_" at once: no line break stands inside it, so
    // only the character after it can move the line.
    uint32_t end = position_;
    while (end < length_ && IsAsciiWordChar(text_[end])) ++end;
    if (end > position_) {
      position_ = end;
      if (position_ < length_ && IsBreakStart(position_)) ++line_;
    }
    uint32_t size = WordCharAt(0);  // a letter beyond ASCII goes on with the word
    if (size == 0) break;
    AdvanceBy(size);
  }
  uint32_t length = position_ - start;
  const char* word = text_ + start;
  // The quote must follow the "x" directly: x'4A' is a binary constant, while x '4A' is a name and
  // then a string.
  if (length == 1 && (word[0] == 'x' || word[0] == 'X') && (Peek() == '\'' || Peek() == '"')) {
    return ReadBinaryConstant();
  }
  for (const WordEntry& entry : kWords) {
    if (!EqualWord(word, length, entry.word)) continue;
    if (entry.token != kTokenConstant) return MakeSimple(entry.token);
    ConstantValue value = entry.boolean >= 0
                              ? ConstantValue::Boolean(static_cast<uint8_t>(entry.boolean))
                              : ConstantValue::None(entry.type);
    return MakeToken(new (std::nothrow) ConstantToken(line_, std::move(value)));
  }
  // The words of the table match in any case, but a name keeps its letters as written.
  char* name = DuplicateStringN(word, length);
  if (name == nullptr) return OutOfMemory();
  IdentifierToken* token = new (std::nothrow) IdentifierToken(line_, name);
  if (token == nullptr) std::free(name);
  return MakeToken(token);
}

}  // namespace dv
