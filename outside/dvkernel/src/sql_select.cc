// Answers: values of typed columns go into the store in their payload form at once; values
// of expression columns first in a neutral form (a tag byte and the value), converted when
// the column's kind is settled after the last record.
#include "sql_select.h"

#include <cstring>

#include "common/letters.h"
#include "connection_state.h"
#include "kernel_errors.h"
#include "kernel_limits.h"
#include "sql_session.h"
#include "table_catalogue.h"

namespace dv::kernel {
namespace {

constexpr char kTagNull = 'N';
constexpr char kTagInteger = 'I';
constexpr char kTagReal = 'R';
constexpr char kTagText = 'T';
constexpr char kTagBlob = 'B';

void AppendNeutral(const EngineStatement& statement, int column, std::string* out) {
  switch (statement.ColumnType(column)) {
    case StoredValue::kInteger: {
      int64_t value = statement.ColumnInteger(column);
      out->push_back(kTagInteger);
      out->append(reinterpret_cast<const char*>(&value), sizeof(value));
      break;
    }
    case StoredValue::kReal: {
      double value = statement.ColumnReal(column);
      out->push_back(kTagReal);
      out->append(reinterpret_cast<const char*>(&value), sizeof(value));
      break;
    }
    case StoredValue::kText:
      out->push_back(kTagText);
      out->append(statement.ColumnBytes(column));
      break;
    case StoredValue::kBlob:
      out->push_back(kTagBlob);
      out->append(statement.ColumnBytes(column));
      break;
    default:
      out->push_back(kTagNull);
      break;
  }
}

StoredView NeutralView(std::string_view neutral) {
  StoredView view;
  if (neutral.empty()) return view;
  std::string_view rest = neutral.substr(1);
  switch (neutral[0]) {
    case kTagInteger:
      view.type = StoredValue::kInteger;
      std::memcpy(&view.integer, rest.data(), sizeof(view.integer));
      break;
    case kTagReal:
      view.type = StoredValue::kReal;
      std::memcpy(&view.real, rest.data(), sizeof(view.real));
      break;
    case kTagText:
      view.type = StoredValue::kText;
      view.bytes = rest;
      break;
    case kTagBlob:
      view.type = StoredValue::kBlob;
      view.bytes = rest;
      break;
    default:
      break;
  }
  return view;
}

// What the values of an expression column tell about its kind.
struct Observed {
  bool integers = false;
  bool wide = false;  // an integer outside the Integer range
  bool reals = false;
  bool texts = false;
  bool blobs = false;
  size_t longest = 0;
};

void Observe(const StoredView& view, Observed* seen) {
  switch (view.type) {
    case StoredValue::kInteger:
      seen->integers = true;
      if (view.integer <= INT32_MIN || view.integer > INT32_MAX) seen->wide = true;
      break;
    case StoredValue::kReal:
      seen->reals = true;
      break;
    case StoredValue::kText:
      seen->texts = true;
      if (view.bytes.size() > seen->longest) seen->longest = view.bytes.size();
      break;
    case StoredValue::kBlob:
      seen->blobs = true;
      if (view.bytes.size() > seen->longest) seen->longest = view.bytes.size();
      break;
    default:
      break;
  }
}

void SettleKind(const Observed& seen, AnswerColumn* column) {
  if (column->kind == kKindBoolean) return;  // a predicate
  uint16_t length = seen.longest > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(seen.longest);
  if (seen.blobs) {
    column->kind = kKindNospec;
    column->length = 0;
  } else if (seen.texts) {
    column->kind = seen.longest > kMaxShortTextBytes ? kKindText : kKindString;
    column->length = length;
  } else if (seen.reals) {
    column->kind = kKindReal;
  } else if (seen.integers) {
    column->kind = seen.wide ? kKindBigInt : kKindInteger;
  } else {
    column->kind = kKindString;  // nothing but NONE
    column->length = 0;
  }
}

// Which select item stands for answer column `column` of `count`, or -1.
int ItemOf(const std::vector<SelectItem>& items, int column, int count) {
  int first_star = -1;
  int last_star = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].star) {
      if (first_star < 0) first_star = static_cast<int>(i);
      last_star = static_cast<int>(i);
    }
  }
  if (first_star < 0) return static_cast<size_t>(count) == items.size() ? column : -1;
  if (column < first_star) return column;
  int from_end = count - column;  // 1 for the last column
  int after = static_cast<int>(items.size()) - last_star - 1;
  if (from_end <= after) return static_cast<int>(items.size()) - from_end;
  return -1;
}

}  // namespace

std::vector<AnswerColumn> DescribeColumns(ConnectionState* state, const EngineStatement& statement,
                                          const TranslatedStatement& translated) {
  const SqlDialect& dialect = state->sql->engine->dialect();
  int count = statement.ColumnCount();
  std::vector<AnswerColumn> columns(static_cast<size_t>(count));
  for (int c = 0; c < count; ++c) {
    AnswerColumn& column = columns[c];
    column.name = statement.ColumnName(c);
    ColumnOrigin origin;
    if (statement.Origin(c, &origin)) {
      const TableDefinition* table = LoadTableDefinition(state, origin.table);
      int index = table != nullptr ? table->FindColumn(origin.column) : -1;
      if (index >= 0) {
        const ColumnDefinition& definition = table->columns[index];
        column.kind = ReportedKind(definition.kind, definition.length);
        column.length =
            static_cast<uint16_t>(definition.length > 0xFFFF ? 0xFFFF : definition.length);
        column.typed = true;
        // A column of * has the name the table gives it.
        if (dv::EqualNoCase(column.name, origin.column)) column.name = definition.name;
        continue;
      }
    }
    bool found = false;
    for (CatalogueView view : translated.views) {
      for (const ViewColumn& view_column : dialect.ViewColumns(view)) {
        if (!found && dv::EqualNoCase(column.name, view_column.name)) {
          column.kind = view_column.kind;
          column.length = view_column.length;
          column.typed = true;
          found = true;
        }
      }
    }
    if (found) continue;
  }
  // Names and Boolean kinds from the select list, where its items stand for the columns.
  for (int c = 0; c < count; ++c) {
    AnswerColumn& column = columns[c];
    int item = ItemOf(translated.items, c, count);
    if (item < 0) continue;
    const SelectItem& select = translated.items[item];
    if (!select.name.empty()) column.name = select.name;
    if (!column.typed && select.boolean) {
      column.kind = kKindBoolean;
      column.typed = true;
    }
  }
  return columns;
}

int ReadAnswer(ConnectionState* state, EngineStatement& statement,
               const std::vector<AnswerColumn>& columns, size_t values, size_t bytes,
               std::unique_ptr<Answer>* out) {
  auto answer = std::make_unique<Answer>(columns);
  answer->Reserve(values, bytes);
  size_t count = columns.size();
  bool neutral = false;
  for (const AnswerColumn& column : columns) {
    if (!column.typed) neutral = true;
  }
  std::string* data = answer->data();
  while (true) {
    bool row = false;
    if (int error = statement.Step(&row)) return error;
    if (!row) break;
    for (size_t c = 0; c < count; ++c) {
      int i = static_cast<int>(c);
      const AnswerColumn& column = columns[c];
      if (!column.typed) {
        AppendNeutral(statement, i, data);
      } else {
        StoredView view;
        statement.ColumnView(i, &view);
        if (column.kind == kKindBoolean && view.type == StoredValue::kNull) {
          AppendNonePayload(kKindBoolean, data);
        } else {
          AppendPayload(column.kind, view, data);
        }
      }
      if (!answer->EndValue()) {
        return Fail(state, kErrAnswerTooLarge, "the answer holds more than the kernel keeps");
      }
    }
    answer->EndRecord();
  }
  if (neutral) {
    // Settle each expression column's kind, then turn its values into payloads.
    std::vector<Observed> seen(count);
    for (uint32_t r = 0; r < answer->records(); ++r) {
      for (size_t c = 0; c < count; ++c) {
        if (!columns[c].typed) Observe(NeutralView(answer->Value(r, c)), &seen[c]);
      }
    }
    std::vector<AnswerColumn> settled = columns;
    for (size_t c = 0; c < count; ++c) {
      if (!settled[c].typed) SettleKind(seen[c], &settled[c]);
    }
    auto converted = std::make_unique<Answer>(settled);
    for (uint32_t r = 0; r < answer->records(); ++r) {
      for (size_t c = 0; c < count; ++c) {
        std::string_view value = answer->Value(r, c);
        if (columns[c].typed) {
          converted->data()->append(value);
        } else {
          AppendPayload(settled[c].kind, NeutralView(value), converted->data());
        }
        if (!converted->EndValue()) {
          return Fail(state, kErrAnswerTooLarge, "the answer holds more than the kernel keeps");
        }
      }
      converted->EndRecord();
    }
    for (size_t c = 0; c < count; ++c) converted->SetColumn(c, settled[c].kind, settled[c].length);
    answer = std::move(converted);
  }
  answer->Trim();
  *out = std::move(answer);
  return 0;
}

}  // namespace dv::kernel
