// The fixed variables and the bounded run of the template fuzz targets: shared by the
// template and expression targets.
#include "fuzz/template_fixture.h"

#include <cstdint>

#include "dvkernel.h"
#include "fuzz/fuzz_input.h"

namespace dv::fuzz {

void AddFixedVariables(VariableSet* variables) {
  auto add = [variables](const char* name) {
    return variables->FindOrAdd(nullptr, name, 0, false);
  };
  auto set = [](int result) { Check(result == 1, "a fixed variable takes its value"); };
  Variable* name = add("name");
  set(name->value().SetString(nullptr, "Jan <b>Nov\xC3\xA1k</b> & co", 0, false));
  name->SetFromRequest(true);
  Variable* list = add("list");
  for (const char* text : {"one", "two", "", "3,5"}) {
    set(list->value().AppendString(nullptr, text, 0, 0, false));
  }
  set(add("text")->value().SetString(nullptr, "P\xC5\x99\xC3\xADli\xC5\xA1\r\nline", 0, false));
  set(add("n")->value().AppendInteger(nullptr, 42));
  set(add("none")->value().AppendInteger(nullptr, INT32_MIN));
  set(add("s")->value().AppendShort(nullptr, -7));
  set(add("flag")->value().AppendBoolean(nullptr, 1));
  set(add("big")->value().AppendBigInt(nullptr, 0xFFFFFFFFu, 0x7FFFFFFF));
  set(add("money")->value().AppendMoney(nullptr, 1234, -1));
  set(add("real")->value().AppendReal(nullptr, 2.5e300));
  set(add("day")->value().AppendDateTime(nullptr, DateMake(29, 2, 2024), ValueKind::kDate));
  set(add("clock")->value().AppendDateTime(nullptr, 86399999, ValueKind::kTime));
  set(add("stamp")->value().AppendDateTime(nullptr, TimestampMake(DateMake(31, 12, 1999), 1000),
                                           ValueKind::kTimestamp));
  set(add("blob")->value().AppendBlob(nullptr, "\0\xff<%", 4, 4));
  // The display modes a run sets before its template runs.
  set(add("nl2br")->value().AppendInteger(nullptr, 1));
  set(add("ascii")->value().AppendInteger(nullptr, 2));
  set(add("cookieexpires")->value().AppendInteger(nullptr, 100));
}

BoundedRun::BoundedRun() : log_(nullptr, nullptr, 0, kLogDebug) {
  errors().SetLog(&log_);
  AddFixedVariables(&variables());
  results().Add(test::MakeAnswer("answer", {"a", "b", "n"},
                                 {{"x", "<i>", "1"}, {"", "y", "-2"}, {"\xC5\xBE", "z", "3,5"}}));
}

BoundedRun::~BoundedRun() {
  errors().SetLog(nullptr);
}

LoopStep BoundedRun::StepLoopVariable() {
  if (++steps_ > kLoopStepsMax) return LoopStep::kPastRange;
  return FixtureRun::StepLoopVariable();
}

}  // namespace dv::fuzz
