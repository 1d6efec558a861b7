// The lookup of citations and EXISTS over variables, SQL results and detail frames.
#include "cgi/expression/citation_lookup.h"

#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/expression_values.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/values/variable_set.h"
#include "common/letters.h"

namespace dv {
namespace {

// Finds what a citation or EXISTS refers to and turns it into a new variable. Lookup does the
// search for both: name.attribute goes to the SQL results, a plain name to the detail frames, then
// the variables, then the row counts of statements. It fills a Found, which either borrows a
// variable from its container or owns a computed count. ResolveCitation then applies the value
// index, "#" and the minus to it, and ResolveExists reduces it to a Boolean. BorrowCitation walks
// the same order without creating anything, so a change to the search order in Lookup must be made
// there as well.
constexpr const char kCurrentRecord[] = "CurrentRecord";
constexpr const char kTotalCount[] = "TotalCount";
constexpr const char kOffset[] = "Offset";

// SelectResult::GetValue (row, the reference's name) through the reference's cache of
// attribute positions.
Variable* DetailValue(const VariableRefNode& reference, SelectResult* answer, int32_t row) {
  AttributeDescriptorArray& attributes = answer->attributes();
  // An open frame may stand on no valid row; null then lets the caller go on to the next frame
  // outwards.
  if (row < 0 || row >= answer->rows().Count() || attributes.Count() == 0) return nullptr;
  VariableRefNode::AttributeCache* cache = reference.attribute_cache();
  const VariableRefNode::AttributeCache* hit = nullptr;
  for (int i = 0; i < VariableRefNode::kAttributeCacheSize && hit == nullptr; ++i) {
    const VariableRefNode::AttributeCache& entry = cache[i];
    if (entry.answer != answer || entry.count != attributes.Count()) continue;
    // The answer and the attribute count match already, so the index is within range. A known
    // position also needs the same descriptor still in that place; a negative index is a
    // remembered failure and counts as a hit.
    if (entry.index < 0 || attributes.At(entry.index) == entry.descriptor) hit = &entry;
  }
  if (hit == nullptr) {
    // No entry fits, so one slot is overwritten. An attribute that is not found is stored as -1,
    // which spares the search by name for the following rows of the same answer.
    VariableRefNode::AttributeCache& entry = cache[reference.NextCacheSlot()];
    AttributeDescriptor* descriptor = answer->FindAttribute(reference.name());
    entry.answer = answer;
    entry.count = attributes.Count();
    entry.descriptor = descriptor;
    entry.index = descriptor != nullptr ? attributes.IndexOf(descriptor) : -1;
    hit = &entry;
  }
  if (hit->index < 0) return nullptr;
  ResultRow* values = answer->rows().At(row);
  return values != nullptr ? values->At(hit->index) : nullptr;
}

// The outcome of a lookup: a value found, a value missing (EXISTS only), or a failure
// already reported.
enum class Outcome { kFound, kMissing, kFailed };

// `variable` is what readers use in both cases. When it points into `owned` it lives only as long
// as this object, or until `owned` is released to the caller.
struct Found {
  Variable* variable = nullptr;  // borrowed from its container, or owned below
  VariableHolder owned;
  int origin = kOriginDetail;
  // The row count of a statement: the answer as it is, no index or "#" applies.
  bool row_count = false;
  // Picks one value inside the variable, unlike the row index of name[r].attribute. It is
  // evaluated by the callers of Find, after the search.
  const ExpressionNode* value_index = nullptr;
};

// One search for one reference, made on the stack and holding only references to its inputs.
// `exists_` changes two things: something missing or out of range is an outcome without a report,
// and the row counts of statements are not searched.
class Lookup {
 public:
  Lookup(const CitationSources& sources, const VariableRefNode& reference, bool exists)
      : sources_(sources), reference_(reference), exists_(exists) {}

  Outcome Find(Found* found);
  // Evaluates an index expression: 1, or 0 after error 74 or the expression's own error.
  int EvaluateIndex(const ExpressionNode* index, int64_t* value) const;
  // Error 75 at the index's line, or kMissing for EXISTS.
  Outcome OutOfBounds(const ExpressionNode* index) const;

 private:
  Outcome Missing(const char* identifier) const;
  Outcome FindAttribute(Found* found);
  Outcome FindPlainName(Found* found);
  // An owned Integer named `name` in `found`.
  Outcome Count(Found* found, const char* name, int64_t number, int origin);

  const CitationSources& sources_;
  const VariableRefNode& reference_;
  bool exists_;
};

// For EXISTS nothing is reported, since a missing name is a valid answer there; a citation turns
// the same case into a reported failure.
Outcome Lookup::Missing(const char* identifier) const {
  if (exists_) return Outcome::kMissing;
  if (sources_.errors != nullptr) {
    sources_.errors->ReportUnknownIdentifier(reference_.line(), sources_.resolver, identifier);
  }
  return Outcome::kFailed;
}

int Lookup::EvaluateIndex(const ExpressionNode* index, int64_t* value) const {
  Variable* result = nullptr;
  int origin = 0;
  if (!index->Evaluate(&result, *sources_.resolver, &origin, sources_.errors)) return 0;
  // Evaluate hands over its result, so the holder releases it both after a wrong kind and after
  // the number is read.
  VariableHolder holder(result);
  if (!result->value().IsInteger()) {
    if (sources_.errors != nullptr) {
      sources_.errors->ReportWrongIndexType(index->line(), sources_.resolver);
    }
    return 0;
  }
  *value = result->value().GetInt64();
  return 1;
}

Outcome Lookup::OutOfBounds(const ExpressionNode* index) const {
  if (exists_) return Outcome::kMissing;
  if (sources_.errors != nullptr) {
    sources_.errors->ReportIndexOutOfBounds(index->line(), sources_.resolver);
  }
  return Outcome::kFailed;
}

Outcome Lookup::Count(Found* found, const char* name, int64_t number, int origin) {
  found->owned.reset(NewResultVariable(name, sources_.errors));
  if (found->owned == nullptr || !SetIntegerOrBigInt(found->owned.get(), number, sources_.errors)) {
    return Outcome::kFailed;
  }
  // Lets the callers read a computed count through the same pointer as a borrowed variable.
  found->variable = found->owned.get();
  found->origin = origin;
  return Outcome::kFound;
}

Outcome Lookup::FindAttribute(Found* found) {
  // Searches all kinds of statement, so that one of this name that is no SELECT is reported as
  // such and not as an unknown name.
  SqlStatementResult* statement = FindSqlResult(sources_.results, reference_.name(), false);
  if (statement == nullptr) return Missing(reference_.name());
  // Must precede the cast below, which is valid only for a SELECT.
  if (statement->Kind() != 1) {
    if (sources_.errors != nullptr) {
      sources_.errors->ReportNonSelectInExpression(reference_.line(), sources_.resolver);
    }
    return Outcome::kFailed;
  }
  auto* answer = static_cast<SelectResult*>(statement);
  const char* attribute = reference_.attribute();
  // Set before the pseudo-attributes return, so an index after name.TotalCount is still checked
  // against the values of the count.
  found->value_index = reference_.attribute_index();
  // The three pseudo names win over real attributes of the same name. They also return before the
  // row index is evaluated, so name[99].TotalCount does not fail on its row.
  if (EqualNoCase(attribute, kCurrentRecord)) {
    return Count(found, attribute, answer->GetRowCount(), kOriginStatement);
  }
  if (EqualNoCase(attribute, kTotalCount)) {
    return Count(found, attribute, answer->total_count(), kOriginStatement);
  }
  if (EqualNoCase(attribute, kOffset)) {
    return Count(found, attribute, answer->offset(), kOriginStatement);
  }
  int64_t row = 0;
  if (reference_.index() != nullptr) {
    if (!EvaluateIndex(reference_.index(), &row)) return Outcome::kFailed;
    // With 3 rows, 0 to 2 pass and 3 is out of bounds. The test is made on 64 bits, before the
    // cast to uint32_t below, so 4294967296 cannot wrap round to row 0.
    if (row < 0 || row >= static_cast<int64_t>(answer->GetRowCount())) {
      return OutOfBounds(reference_.index());
    }
  }
  // Without an index this asks for row 0 with no range test; a null answer is then treated as an
  // unknown attribute.
  found->variable = answer->GetValue(static_cast<uint32_t>(row), attribute);
  if (found->variable == nullptr) return Missing(attribute);
  found->origin = kOriginStatement;
  return Outcome::kFound;
}

Outcome Lookup::FindPlainName(Found* found) {
  const char* name = reference_.name();
  // After a plain name the index selects a value of the variable, not a row.
  found->value_index = reference_.index();
  DetailFrameArray* frames = sources_.frames;
  if (frames != nullptr && frames->Count() > 0) {
    DetailFrame* innermost = frames->Last();
    // These names have a special meaning only while a detail frame is open; otherwise they go on
    // to the variables like any other name. Here CurrentRecord is the position in the innermost
    // frame, so row 0 gives 1, whereas name.CurrentRecord gives the statement's row count.
    if (EqualNoCase(name, kCurrentRecord)) {
      return Count(found, name, int64_t{innermost->row} + 1, kOriginDetail);
    }
    if (EqualNoCase(name, kTotalCount)) {
      return Count(found, name, innermost->result->total_count(), kOriginDetail);
    }
    if (EqualNoCase(name, kOffset)) {
      return Count(found, name, innermost->result->offset(), kOriginDetail);
    }
    // From the innermost frame outwards, so an inner attribute hides an outer one of the same
    // name, and both hide a variable of the set.
    for (int i = frames->Count() - 1; i >= 0; --i) {
      DetailFrame* frame = frames->At(i);
      Variable* value = DetailValue(reference_, frame->result, frame->row);
      if (value != nullptr) {
        found->variable = value;
        found->origin = kOriginDetail;
        return Outcome::kFound;
      }
    }
  }
  if (sources_.variables != nullptr) {
    found->variable = sources_.variables->Find(name, 0, false, 0);
    if (found->variable != nullptr) {
      found->origin = kOriginVariable;
      return Outcome::kFound;
    }
  }
  // EXISTS on the plain name of a statement is therefore missing, even if that statement has rows.
  if (!exists_) {
    SqlStatementResult* statement = FindSqlResult(sources_.results, name, false);
    if (statement != nullptr) {
      if (statement->Kind() != 1) {
        if (sources_.errors != nullptr) {
          sources_.errors->ReportSqlNotSelect(reference_.line(), sources_.resolver);
        }
        return Outcome::kFailed;
      }
      int64_t rows = static_cast<SelectResult*>(statement)->GetRowCount();
      found->row_count = true;
      // The minus is applied here because ResolveCitation returns a row count before its own sign
      // step: 5 rows under a minus give -5.
      return Count(found, name, reference_.sign() ? rows : -rows, kOriginStatement);
    }
  }
  return Missing(name);
}

Outcome Lookup::Find(Found* found) {
  return reference_.has_attribute() ? FindAttribute(found) : FindPlainName(found);
}

}  // namespace

bool IsPseudoAttribute(const char* name) {
  return name != nullptr && (EqualNoCase(name, kCurrentRecord) || EqualNoCase(name, kTotalCount) ||
                             EqualNoCase(name, kOffset));
}

SqlStatementResult* FindSqlResult(SqlResultArray* results, const char* name, bool select_only) {
  if (results == nullptr) return nullptr;
  const char* wanted = name != nullptr ? name : "";
  for (int i = 0; i < results->Count(); ++i) {
    SqlStatementResult* result = results->At(i);
    // With `select_only`, another statement of the same name does not hide a SELECT that comes
    // later.
    if (result == nullptr || (select_only && result->Kind() != 1)) continue;
    if (EqualNoCase(result->name(), wanted)) return result;
  }
  return nullptr;
}

// The order is search, value index, then count, empty or copy, and the minus at the end. `*out`
// stays null on each failure.
int ResolveCitation(const CitationSources& sources, const VariableRefNode& reference,
                    Variable** out, int* origin) {
  *out = nullptr;
  *origin = kOriginDetail;
  Lookup lookup(sources, reference, false);
  Found found;
  if (lookup.Find(&found) != Outcome::kFound) return 0;
  // Returns before the value index is evaluated, so even an index that would fail has no effect on
  // a row count.
  if (found.row_count) {
    *origin = found.origin;
    *out = found.owned.release();
    return 1;
  }
  const TypedValue& value = found.variable->value();
  int64_t chosen = 0;
  bool indexed = found.value_index != nullptr;
  if (indexed) {
    if (!lookup.EvaluateIndex(found.value_index, &chosen)) return 0;
    // A variable with 3 values accepts 0 to 2. One without values refuses 0 too, so the empty
    // result below is reached only without an index.
    if (chosen < 0 || chosen >= value.CountValues()) {
      lookup.OutOfBounds(found.value_index);
      return 0;
    }
  }
  VariableHolder result;
  // For a variable with three values, "#" gives 3 without an index and 1 with a valid one.
  if (reference.count()) {
    result.reset(NewResultVariable(" ", sources.errors));
    if (result == nullptr ||
        !SetIntegerOrBigInt(result.get(), indexed ? 1 : value.CountValues(), sources.errors)) {
      return 0;
    }
  } else if (value.CountValues() == 0) {
    // A variable without a value cites as empty.
    result.reset(NewResultVariable(found.variable->name(), sources.errors));
    if (result == nullptr) return 0;
    result->SetFromRequest(found.variable->from_request());
  } else {
    // `chosen` is 0 without an index, which cites the first value. The minus below works on this
    // copy and leaves the variable in its container unchanged.
    result.reset(found.variable->CloneNthValue(static_cast<int>(chosen)));
    if (result == nullptr) {
      if (sources.errors != nullptr) sources.errors->ReportOutOfMemory();
      return 0;
    }
  }
  if (!reference.sign() && !result->value().Negate()) {
    if (sources.errors != nullptr) {
      sources.errors->ReportInvalidExpression(reference.line(), sources.resolver);
    }
    return 0;
  }
  *origin = found.origin;
  *out = result.release();
  return 1;
}

Variable* BorrowCitation(const CitationSources& sources, const VariableRefNode& reference) {
  // Each of these needs a computed or changed value, which a borrowed variable cannot give.
  if (reference.index() != nullptr || reference.attribute_index() != nullptr || reference.count() ||
      !reference.sign()) {
    return nullptr;
  }
  const char* name = reference.name();
  if (reference.has_attribute()) {
    SqlStatementResult* statement = FindSqlResult(sources.results, name, false);
    // Null here reports nothing; ResolveCitation is the one that raises the error for another
    // statement or builds the pseudo-attribute's count.
    if (statement == nullptr || statement->Kind() != 1 ||
        IsPseudoAttribute(reference.attribute())) {
      return nullptr;
    }
    return static_cast<SelectResult*>(statement)->GetValue(0, reference.attribute());
  }
  DetailFrameArray* frames = sources.frames;
  if (frames != nullptr && frames->Count() > 0) {
    // Tested only with a frame open, as in FindPlainName; without one, a variable named Offset can
    // be borrowed.
    if (reference.name_is_pseudo()) return nullptr;
    for (int i = frames->Count() - 1; i >= 0; --i) {
      DetailFrame* frame = frames->At(i);
      Variable* value = DetailValue(reference, frame->result, frame->row);
      if (value != nullptr) return value;
    }
  }
  // The row counts of statements are not tried, because they exist only as newly made variables.
  return sources.variables != nullptr ? sources.variables->Find(name, 0, false, 0) : nullptr;
}

int ResolveExists(const CitationSources& sources, const ExistsNode& reference, Variable** out,
                  int* status) {
  *out = nullptr;
  *status = kOriginStatement;
  Lookup lookup(sources, reference, true);
  Found found;
  Outcome outcome = lookup.Find(&found);
  // A failure is already reported and ends the evaluation, while something missing goes on and
  // becomes FALSE.
  if (outcome == Outcome::kFailed) return 0;
  if (outcome == Outcome::kFound && found.value_index != nullptr) {
    int64_t chosen = 0;
    if (!lookup.EvaluateIndex(found.value_index, &chosen)) return 0;
    // A variable of the set that has no values is TRUE when named alone, but FALSE with index 0.
    if (chosen < 0 || chosen >= found.variable->value().CountValues()) {
      outcome = Outcome::kMissing;
    }
  }
  VariableHolder result(NewResultVariable("exists", sources.errors));
  if (result == nullptr) return 0;
  bool present = outcome == Outcome::kFound;
  if (!SetBooleanValue(result.get(), present ? BooleanState::kTrue : BooleanState::kFalse,
                       sources.errors)) {
    return 0;
  }
  *status = present ? found.origin : kOriginStatement;
  *out = result.release();
  return 1;
}

}  // namespace dv
