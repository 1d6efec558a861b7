// TemplateLexer: turns the text of an HTD template, or a lone expression, into tokens, and
// cuts the template's embedded connector blocks out into a separate text.
#pragma once

#include <cstdint>
#include <string_view>

#include "cgi/diag/kernel_access.h"
#include "cgi/expression/tokens.h"
#include "common/object_base.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class RequestLog;

// Two states: in the HTML state the lexer collects literal HTML text (leaving out hidden
// comments and capturing <%dvc%> ... <%/dvc%> blocks) and recognises "<%" with its
// statement words; in the expression state it reads operators, names and constants until
// "%>" returns it to the HTML state.
//
// The log, the error record, the connection and the resolver are borrowed. The resolver
// (may be null) is handed to every error report, so that the error records whether it
// arose in a template or in a connector's expression. Errors are reported with the line
// of the cursor; after any failure (an error reported) the lexer gives no more tokens, and
// failed() tells the parser that the end it sees is not the end of the text.
//
// Lines: the line number starts at the given line and rises when the cursor moves onto the
// first character of a line break (a CR, or an LF that does not follow a CR); a cursor that
// moves back takes the line it had at that position.
class TemplateLexer : public ObjectBase {
 public:
  // Over the stored text of WWW object `number`: logs "reading the %s object\n", loads the
  // definition (category 18) and skips a stored definition header. HTML state, line 1.
  // When the text cannot be read: error 20 and no text (state 0).
  TemplateLexer(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                CitationResolver* resolver, const char* object_name, DvNumber number);
  // Over `text` (copied; null or no memory: no text), starting at
  // `line` in `state` (1 HTML, 2 expression).
  TemplateLexer(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                CitationResolver* resolver, const char* text, int32_t line, int state);
  // Over `text` followed by `end` (copied together into one block; no memory: no text), as
  // above.
  TemplateLexer(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                CitationResolver* resolver, std::string_view text, std::string_view end,
                int32_t line, int state);
  ~TemplateLexer() override;
  TemplateLexer(const TemplateLexer&) = delete;
  TemplateLexer& operator=(const TemplateLexer&) = delete;

  // The type of the current token, reading one when none is held; 0 at the end of the text
  // and after a failure. A read that succeeds without a token is error 59.
  int32_t PeekTokenType() { return current_ != nullptr ? current_type_ : ReadTokenType(); }
  // Takes the current token (reading one when none is held). With `wanted` not 0 and a
  // token of another type: the log line "CHYBA: ocekavam token %s na radku %d\n", error 60
  // at the token's line, the token stays and the answer is 0. Otherwise the token goes to
  // `*out` (the caller owns it) or is destroyed when `out` is null, and the answer is 1. At
  // the end of the text: error 58 and 0.
  int ExpectToken(int32_t wanted, Token** out);
  // The line of the current token, reading one when none is held; 0 when none can be read.
  int32_t GetTokenLine();

  // True once a lexical failure has been reported (the text was not read to its end).
  bool failed() const { return failed_; }
  // 0 without text, 1 HTML, 2 expression.
  int state() const { return state_; }

  // The small letter of an ASCII capital; any other byte unchanged (the lexer's words are
  // ASCII).
  static char SmallAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }

  // Hands over the captured connector text (kernel memory, NUL-terminated, the receiver
  // frees it with KernelFree; null when the template has no connector block) and the line
  // of its first block (0 without one). Later blocks are joined so that each of their lines
  // keeps its template line number.
  char* TakeConnectorText(int32_t* first_line);

 private:
  struct Mark {
    uint32_t position;
    int32_t line;
  };

  // Copies `text` and `end` into the lexer's block and starts in `state` at the
  // line given; leaves state 0 when memory runs short.
  void Copy(std::string_view text, std::string_view end, int state);

  // ---- Cursor (inline: the lexer asks for every character through these) ----
  // The character at the cursor (at `offset` after it), -1 at the end.
  int Peek() const {
    return position_ < length_ ? static_cast<unsigned char>(text_[position_]) : -1;
  }
  int PeekAt(uint32_t offset) const {
    return position_ + offset < length_ ? static_cast<unsigned char>(text_[position_ + offset])
                                        : -1;
  }
  void Advance() {
    if (position_ >= length_) return;
    ++position_;
    if (position_ < length_ && IsBreakStart(position_)) ++line_;
  }
  void AdvanceBy(uint32_t count);
  Mark Save() const { return Mark{position_, line_}; }
  void Restore(Mark mark);
  bool IsBreakStart(uint32_t position) const {
    char c = text_[position];
    return c == '\r' || (c == '\n' && (position == 0 || text_[position - 1] != '\r'));
  }
  static bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v';
  }
  void SkipBlanks();
  // The text at the cursor begins with `word` (without regard to case); LookAheadIsWord
  // also wants no letter, digit or "_" after it.
  bool LookAheadIs(std::string_view word) const {
    if (word.size() > length_ - position_) return false;
    const char* text = text_ + position_;
    for (size_t i = 0; i < word.size(); ++i) {
      if (SmallAscii(text[i]) != SmallAscii(word[i])) return false;
    }
    return true;
  }
  bool LookAheadIsWord(std::string_view word) const {
    return LookAheadIs(word) && WordCharAt(static_cast<uint32_t>(word.size())) == 0;
  }

  // The length of the letter (or of the letter, digit or "_") at `offset`, 0 for none.
  uint32_t LetterAt(uint32_t offset) const;
  uint32_t WordCharAt(uint32_t offset) const;

  // ---- Reading ----
  // PeekTokenType without a held token.
  int32_t ReadTokenType();
  // Reads the next token into current_; 1 with a token, 0 at the end or after a failure.
  [[nodiscard]] int ReadToken();
  int ReadHtmlState();
  int ReadExpressionState();
  int ReadHtmlText();
  // Capturing after "<%dvc%>": 1, or 0 after error 57 or 58.
  [[nodiscard]] int CaptureConnectorBlock();
  int AppendCapture(const char* text, uint32_t length);
  // Matches a script or style tag at the cursor: its length (up to and including ">"), or
  // 0. `closing` wants "</".
  uint32_t MatchScriptTag(bool closing) const;
  // Copies (or with `hide` skips) the comment at the cursor that ends at the end of its
  // line, before a closing script or style tag, or at the end of the text; a CR and then
  // an LF after it go with it. `counted` adds the copied characters to *count.
  int LineComment(HtmlTextToken* token, bool hide, uint32_t* count, bool counted);
  int CopyChar(HtmlTextToken* token);
  int ReadWord();
  int ReadNumber();
  int ReadDateRest(uint32_t start);
  // A time "h[h]:mm[:s[s[s]]]" at the cursor: its length, or 0.
  uint32_t MatchTimeOfDay() const;
  int ReadStringConstant();
  int ReadQuotedPart(void* buffer);
  int ReadBinaryConstant();
  int ReadQuotedName();
  int MakeSimple(TokenType type);
  int MakeToken(Token* token);
  // Reports error 72 at the cursor's line; always 0.
  int InvalidExpression();
  // Reports error 57; always 0.
  int OutOfMemory();

  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
  Token* current_ = nullptr;
  // current_'s type, kept beside it so that a look-ahead makes no virtual call.
  int32_t current_type_ = kTokenNone;
  // Whether current_ is a SimpleToken; one that the parser let go is kept in spare_ for
  // the next simple token (operators and brackets are most of an expression's tokens).
  bool current_simple_ = false;
  SimpleToken* spare_ = nullptr;
  // The block holding the text, and the text (the block without a stored header). The
  // block is the kernel's for a stored object, the C heap's for a copied text.
  char* block_ = nullptr;
  bool block_on_heap_ = false;
  const char* text_ = nullptr;
  int32_t line_ = 1;
  int state_ = 0;
  uint32_t length_ = 0;
  uint32_t position_ = 0;
  // The captured connector text (kernel memory), its length and capacity, the line of
  // the first block and the line the end of the captured text stands on.
  uint32_t capture_length_ = 0;
  uint32_t capture_capacity_ = 0;
  char* capture_ = nullptr;
  int32_t capture_first_line_ = 0;
  int32_t capture_line_ = 0;
  bool script_ = false;
  bool failed_ = false;
  CitationResolver* resolver_;
};

}  // namespace dv
