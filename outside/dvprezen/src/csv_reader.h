// CsvReader: splits a CSV text into records of fields (quoted fields as RFC 4180 has them:
// a doubled quote stands for one, separators and line breaks inside quotes belong to the
// field), with the line each record starts on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dv::prezen {

class CsvReader {
 public:
  // Borrows `text` for the reader's life. `separator` is one byte (not a quote, CR or LF).
  CsvReader(std::string_view text, char separator);

  // Reads the next record into *fields. Answers 1 with a record, 0 at the end of the text,
  // -1 for a malformed record (error() says why; the reader then stops). A record ends at
  // LF or CR LF outside quotes; the last one needs no line end; an empty line is a record
  // of one empty field, except at the very end of the text.
  int Next(std::vector<std::string>* fields);

  // The line (from 1) on which the last record read began.
  int line() const { return record_line_; }
  const std::string& error() const { return error_; }

 private:
  // Records `message` as the reader's error and stops it: -1.
  int Fail(const char* message);
  // Whether a field ends at the reading position: a separator, a line end (LF, CR LF, or a
  // CR that ends the text) or the end of the text.
  bool AtFieldEnd() const;

  std::string_view text_;
  char separator_;
  size_t pos_ = 0;
  int line_ = 1;
  int record_line_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace dv::prezen
