// TemplateLexer, the HTML state: statement words after "<%", literal HTML text with its
// comment, script and style rules, and the capture of embedded connector blocks.
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "cgi/diag/error_record.h"
#include "cgi/expression/template_lexer.h"
#include "cgi/expression/template_limits.h"
#include "common/test_alloc.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The statement words after "<%", in the order they are tried.
struct StatementWord {
  std::string_view word;
  TokenType type;
};

constexpr StatementWord kStatementWords[] = {
    {"if", kTokenIf},
    {"else", kTokenElse},
    {"endif", kTokenEndif},
    {"begindetail", kTokenBeginDetail},
    {"enddetail", kTokenEndDetail},
    {"for", kTokenFor},
    {"endfor", kTokenEndFor},
    {"include", kTokenInclude},
    {"elseif", kTokenElseIf},
};

// The element names whose content is script: comments there run to the end of the line.
constexpr const char* kScriptElements[] = {"script", "style"};

}  // namespace

int TemplateLexer::ReadHtmlState() {
  while (true) {
    int c = Peek();
    if (c < 0) return 0;
    if (c != '<' || PeekAt(1) != '%') return ReadHtmlText();
    AdvanceBy(2);
    SkipBlanks();
    for (const StatementWord& entry : kStatementWords) {
      if (!LookAheadIsWord(entry.word)) continue;
      AdvanceBy(static_cast<uint32_t>(entry.word.size()));
      state_ = 2;
      return MakeSimple(entry.type);
    }
    if (LookAheadIsWord("dvc")) {
      Mark after_blanks = Save();
      AdvanceBy(3);
      SkipBlanks();
      if (Peek() == '%' && PeekAt(1) == '>') {
        AdvanceBy(2);
        if (!CaptureConnectorBlock()) return 0;
        continue;
      }
      Restore(after_blanks);  // "<%dvc x%>" cites a name that begins with dvc
    }
    state_ = 2;
    return MakeSimple(kTokenOpenBracket);
  }
}

uint32_t TemplateLexer::MatchScriptTag(bool closing) const {
  if (Peek() != '<') return 0;
  uint32_t i = 1;
  while (IsBlank(PeekAt(i))) ++i;
  if (closing) {
    if (PeekAt(i) != '/') return 0;
    ++i;
    while (IsBlank(PeekAt(i))) ++i;
  }
  bool named = false;
  for (const char* name : kScriptElements) {
    uint32_t k = 0;
    while (name[k] != '\0') {
      int c = PeekAt(i + k);
      if (c < 0 || (c | 0x20) != name[k]) break;
      ++k;
    }
    if (name[k] == '\0') {
      named = true;
      i += k;
      break;
    }
  }
  if (!named) return 0;
  while (PeekAt(i) >= 0 && PeekAt(i) != '>') ++i;
  if (PeekAt(i) == '>') ++i;
  return i;
}

int TemplateLexer::CopyChar(HtmlTextToken* token) {
  if (token != nullptr && !token->Append(text_[position_])) return OutOfMemory();
  Advance();
  return 1;
}

int TemplateLexer::LineComment(HtmlTextToken* token, bool hide, uint32_t* count, bool counted) {
  HtmlTextToken* target = hide ? nullptr : token;
  while (true) {
    int c = Peek();
    if (c < 0 || c == '\r' || c == '\n' || MatchScriptTag(true) > 0) break;
    if (!CopyChar(target)) return 0;
    if (counted && target != nullptr) ++*count;
  }
  if (Peek() == '\r' && !CopyChar(target)) return 0;
  if (Peek() == '\n' && !CopyChar(target)) return 0;
  return 1;
}

int TemplateLexer::ReadHtmlText() {
  std::unique_ptr<HtmlTextToken> token(new (std::nothrow) HtmlTextToken(line_));
  if (token == nullptr) return OutOfMemory();
  uint32_t count = 0;
  while (true) {
    int c = Peek();
    if (c < 0) break;
    if (c == '<') {
      if (PeekAt(1) == '%') break;
      uint32_t tag = MatchScriptTag(true);
      bool closing = tag > 0;
      if (tag == 0) tag = MatchScriptTag(false);
      if (tag > 0) {
        for (uint32_t i = 0; i < tag; ++i) {
          if (!CopyChar(token.get())) return 0;
        }
        script_ = !closing;
        continue;
      }
      if (LookAheadIs("<!--")) {
        Mark start = Save();
        AdvanceBy(4);
        bool hide = LookAheadIs("hide");
        Restore(start);
        if (script_) {
          if (!LineComment(token.get(), hide, &count, false)) return 0;
          continue;
        }
        // Up to and including the next "-->", or to the end of the text; "<%" inside is
        // plain text.
        HtmlTextToken* target = hide ? nullptr : token.get();
        for (uint32_t i = 0; i < 4; ++i) {
          if (!CopyChar(target)) return 0;
        }
        while (Peek() >= 0 && !LookAheadIs("-->")) {
          if (!CopyChar(target)) return 0;
        }
        for (uint32_t i = 0; i < 3 && Peek() >= 0; ++i) {
          if (!CopyChar(target)) return 0;
        }
        continue;
      }
      if (!CopyChar(token.get())) return 0;
      continue;
    }
    if (c == '/' && script_ && (PeekAt(1) == '/' || PeekAt(1) == '*')) {
      bool block = PeekAt(1) == '*';
      Mark start = Save();
      AdvanceBy(2);
      bool hide = LookAheadIs("hide");
      Restore(start);
      if (!block) {
        if (!LineComment(token.get(), hide, &count, true)) return 0;
        continue;
      }
      // A block comment ends after "*/", before a closing script or style tag, or at the
      // end of the text.
      HtmlTextToken* target = hide ? nullptr : token.get();
      for (uint32_t i = 0; i < 2; ++i) {
        if (!CopyChar(target)) return 0;
        if (target != nullptr) ++count;
      }
      while (Peek() >= 0 && !LookAheadIs("*/") && MatchScriptTag(true) == 0) {
        if (!CopyChar(target)) return 0;
        if (target != nullptr) ++count;
      }
      if (LookAheadIs("*/")) {
        for (uint32_t i = 0; i < 2; ++i) {
          if (!CopyChar(target)) return 0;
          if (target != nullptr) ++count;
        }
      }
      continue;
    }
    // The token ends after 12,288 counted characters, but never between a CR and its LF:
    // the split must not show in the output.
    if (count >= kHtmlTokenSplitLength && !(c == '\n' && token->EndsWithCr())) break;
    if (c == '\r' || c == '\n') {
      if (!CopyChar(token.get())) return 0;
      ++count;
      continue;
    }
    // A run of plain characters (no "<", no line break, no "/" in a script) at once. A "/"
    // of a script that opens no comment is plain text and begins the run.
    uint32_t end = position_;
    if (script_ && text_[end] == '/') ++end;
    uint32_t limit = position_ + (kHtmlTokenSplitLength - count);
    while (end < length_ && end < limit) {
      char plain = text_[end];
      if (plain == '<' || plain == '\r' || plain == '\n' || (script_ && plain == '/')) break;
      ++end;
    }
    if (!token->AppendRun(text_ + position_, end - position_)) return OutOfMemory();
    count += end - position_;
    position_ = end;
    if (position_ < length_ && IsBreakStart(position_)) ++line_;
  }
  return MakeToken(token.release());
}

int TemplateLexer::AppendCapture(const char* text, uint32_t length) {
  if (capture_length_ + length > capture_capacity_) {
    uint32_t capacity = capture_capacity_;
    while (capacity < capture_length_ + length) capacity += kConnectorCaptureGrowthStep;
    char* grown = nullptr;
    if (!TakeInjectedAllocationFailure()) {
      grown = static_cast<char*>(KernelAlloc(static_cast<size_t>(capacity) + 1, kDvOwnerCgi));
    }
    if (grown == nullptr) return OutOfMemory();
    if (capture_ != nullptr) {
      std::memcpy(grown, capture_, capture_length_);
      KernelFree(capture_);
    }
    capture_ = grown;
    capture_capacity_ = capacity;
  }
  std::memcpy(capture_ + capture_length_, text, length);
  capture_length_ += length;
  capture_[capture_length_] = '\0';
  return 1;
}

int TemplateLexer::CaptureConnectorBlock() {
  SkipBlanks();
  if (capture_length_ == 0) {
    capture_first_line_ = line_;
    capture_line_ = line_;
  } else {
    // A later block starts on the template line it stands on: line ends are added so that
    // every captured line keeps its template line number. After a CR the line ends are CRs,
    // so that no LF joins it into a CR LF.
    const char* line_end = capture_[capture_length_ - 1] == '\r' ? "\r" : "\n";
    while (capture_line_ < line_) {
      if (!AppendCapture(line_end, 1)) return 0;
      ++capture_line_;
    }
  }
  while (true) {
    int c = Peek();
    if (c < 0) {
      if (errors_ != nullptr) errors_->ReportUnexpectedTemplateEnd();
      failed_ = true;
      return 0;
    }
    if (c == '<' && PeekAt(1) == '%') {
      Mark start = Save();
      AdvanceBy(2);
      SkipBlanks();
      if (LookAheadIs("/dvc")) {
        AdvanceBy(4);
        SkipBlanks();
        if (Peek() == '%' && PeekAt(1) == '>') {
          AdvanceBy(2);
          return 1;
        }
      }
      Restore(start);
    }
    // The run up to the next "<" at once, its line breaks counted in both line numbers:
    // the captured text's end stands after the run's last character, the cursor on the
    // character after the run, so one count of the run's inside serves both.
    uint32_t end = position_ + 1;
    uint32_t inside_breaks = 0;
    for (; end < length_ && text_[end] != '<'; ++end) {
      if (IsBreakStart(end)) ++inside_breaks;
    }
    if (!AppendCapture(text_ + position_, end - position_)) return 0;
    capture_line_ += inside_breaks + (IsBreakStart(position_) ? 1 : 0);
    line_ += inside_breaks + (end < length_ && IsBreakStart(end) ? 1 : 0);
    position_ = end;
  }
}

}  // namespace dv
