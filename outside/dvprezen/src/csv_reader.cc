// CsvReader: a single pass over the text with one state per field (plain or quoted).
#include "csv_reader.h"

#include "prezen_limits.h"

namespace dv::prezen {

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
  // A UTF-8 byte order mark is no part of the first field.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

int CsvReader::Fail(const char* message) {
  error_ = message;
  failed_ = true;
  return -1;
}

bool CsvReader::AtFieldEnd() const {
  if (pos_ >= text_.size()) return true;
  const char c = text_[pos_];
  return c == separator_ || c == '\n' ||
         (c == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] == '\n'));
}

int CsvReader::Next(std::vector<std::string>* fields) {
  fields->clear();
  if (failed_ || pos_ >= text_.size()) return 0;
  record_line_ = line_;
  const size_t start = pos_;
  std::string field;
  while (true) {
    if (pos_ - start > kMaxCsvRecordBytes) return Fail("the record is longer than the limit");
    if (pos_ < text_.size() && text_[pos_] == '"' && field.empty()) {
      // A quoted field: up to the closing quote, "" for a quote.
      ++pos_;
      while (true) {
        if (pos_ >= text_.size()) return Fail("a quoted field has no closing quote");
        char c = text_[pos_++];
        if (c == '"') {
          if (pos_ < text_.size() && text_[pos_] == '"') {
            field += '"';
            ++pos_;
            continue;
          }
          break;
        }
        if (c == '\n') ++line_;
        field += c;
      }
      // After the closing quote: a separator, a line end or the end of the text.
      if (!AtFieldEnd()) return Fail("text after the closing quote of a field");
    } else {
      // A plain field: up to a separator or the line end; a quote inside is malformed.
      while (!AtFieldEnd()) {
        if (text_[pos_] == '"') return Fail("a quote inside a field that is not quoted");
        field += text_[pos_++];
      }
    }
    fields->push_back(std::move(field));
    field.clear();
    if (pos_ < text_.size() && text_[pos_] == separator_) {
      ++pos_;
      if (pos_ >= text_.size()) {
        fields->emplace_back();
        return 1;
      }
      continue;
    }
    // The line end (or the end of the text) closes the record.
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;
      ++line_;
    }
    return 1;
  }
}

}  // namespace dv::prezen
