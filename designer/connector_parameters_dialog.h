// The rules of dialog "Parametry DVC konektoru" (the response and error templates, the
// RequiredValues list and the RunProgram program of a connector) and of dialog "Vzorové
// hodnoty vstupních proměnných" (the sample values of the input variables). Both edit
// copies; the connector and the given array change only in Apply, on OK.
#pragma once

#include <string>
#include <vector>

#include "designer/connector_parameters.h"
#include "designer/name_choice.h"

namespace dv {

class Connector;

// The RunProgram entry that stands for no program.
inline constexpr char kNoProgramEntry[] = "<žádný>";
// The count field takes this many characters.
inline constexpr int kRequiredCountFieldMax = 33;
// The largest count a required value may have: no form posts more values of one name.
inline constexpr uint32_t kRequiredCountMax = 9999;
// The sample value's in-place field takes this many characters; values already longer are
// kept whole.
inline constexpr int kSampleValueFieldMax = 255;

// A count typed by the user: a whole decimal number from 1 to kRequiredCountMax, blanks
// around allowed; anything else (‘abc’, ‘0’, ‘-5’, ‘2x’) is absent.
std::optional<uint32_t> ParseRequiredCount(const std::string& text);
// A required variable: a dotted name (identifier characters and ".") that neither begins
// nor ends with "." and has no two dots together.
bool IsRequiredValueName(const std::string& name);

class ConnectorParametersDialog {
 public:
  struct Row {
    std::string name;
    uint32_t count;
  };

  // `templates`: the application's WWW objects, `programs`: its programs (double-NUL lists).
  ConnectorParametersDialog(const Connector& connector, const char* templates,
                            const char* programs);

  // The response template (disabled for a connector embedded in a template), the error
  // template and the program (with "<žádný>" last).
  bool template_enabled() const { return template_enabled_; }
  NameChoice& templates() { return templates_; }
  NameChoice& error_templates() { return error_templates_; }
  NameChoice& programs() { return programs_; }

  // The variables offered for a new required value, the typed name and count.
  NameChoice& offered() { return offered_; }
  std::string name_text;
  std::string count_text;
  const std::vector<Row>& rows() const { return rows_; }

  // A new selection of the offered names: the name goes into the name text and an empty
  // count becomes "1".
  void SelectOffered(int index);
  // "Přidat" is enabled with a required value name and a valid count.
  bool AddEnabled() const;
  // Appends the row, removes its name from the offered ones and selects the first that
  // remains; the count becomes "1", or empty when nothing remains. False (nothing changed)
  // while "Přidat" is disabled.
  bool Add();
  // True when the last Add emptied the offered list (OK becomes the default button).
  bool NothingOffered() const { return offered_.Count() == 0; }
  // "Smazat" or Delete: the row's name is offered again and selected, its count goes into
  // the count field, and the row goes. False for no row.
  bool DeleteRow(int row);
  // The in-place edit of a row's count: a valid count replaces it; anything else keeps the
  // cell. False when the cell is kept.
  bool EditCount(int row, const std::string& text);

  // OK: the templates, the rows in order and the program go into `connector`.
  void Apply(Connector& connector) const;

 private:
  bool template_enabled_;
  NameChoice templates_;
  NameChoice error_templates_;
  NameChoice programs_;
  NameChoice offered_;
  std::vector<Row> rows_;
};

class SampleValuesDialog {
 public:
  struct Row {
    std::string name;
    std::string value;
  };
  explicit SampleValuesDialog(const SampleValueArray& values);

  const std::vector<Row>& rows() const { return rows_; }
  // Enter in the in-place edit: a non-empty text replaces the value; an empty one keeps it.
  bool EditValue(int row, const std::string& text);
  // OK: `values` is emptied and rebuilt from the rows, every value whole. False when
  // memory ran out (the array then holds what could be added).
  bool Apply(SampleValueArray& values) const;

 private:
  std::vector<Row> rows_;
};

}  // namespace dv
