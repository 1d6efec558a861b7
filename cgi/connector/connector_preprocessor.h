// ConnectorPreprocessor: the pass over a connector's lines before it runs: comment and blank
// lines are dropped and every #repeat block is replaced by copies of its lines, one set per
// value of the request variables it names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cgi/connector/connector_line.h"

namespace dv {

class ErrorRecord;
class RequestLog;
class VariableSet;

// Lives while Run works. Borrows the log, the error record and the variables.
class ConnectorPreprocessor {
 public:
  ConnectorPreprocessor(RequestLog* log, ErrorRecord* errors, VariableSet* variables)
      : log_(log), errors_(errors), variables_(variables) {}
  ConnectorPreprocessor(const ConnectorPreprocessor&) = delete;
  ConnectorPreprocessor& operator=(const ConnectorPreprocessor&) = delete;

  // Moves the lines of `*source` (emptied) into `*destination` (emptied first), dropping
  // comment and blank lines and expanding #repeat blocks (nested blocks in the copies are
  // expanded in turn). 1, or 0 after error 15 (no "#endrepeat"), 17 (a malformed
  // parameter, or more than kExpandedConnectorLinesMax lines in all).
  [[nodiscard]] int Run(ConnectorLineList* source, ConnectorLineList* destination);

  // The parameters of a #repeat line.
  struct RepeatParameters {
    std::vector<std::string> vars;
    std::vector<std::string> notempty_vars;
    bool has_delimiter = false;
    std::string delimiter;
  };
  // Reads the parameters of the #repeat line `line`; 0 after error 17.
  [[nodiscard]] int ReadParameters(const ConnectorLine& line, RepeatParameters* parameters);

 private:
  // Expands the block whose "#repeat" stands at `index` of `lines` into `*out`; the number
  // of lines strictly inside the block, or -1 after an error. `budget` is the number of
  // lines the copies may still add.
  [[nodiscard]] int ExpandRepeat(const ConnectorLineList& lines, size_t index, size_t budget,
                                 ConnectorLineList* out);
  // A copy of `line` for round `round`: the cited names of the lists become their
  // round's value. Null when a request value may not stand where it is cited (error 62).
  std::unique_ptr<ConnectorLine> CopyLineForRound(const ConnectorLine& line,
                                                  const RepeatParameters& parameters, int round);

  RequestLog* log_;
  ErrorRecord* errors_;
  VariableSet* variables_;
};

}  // namespace dv
