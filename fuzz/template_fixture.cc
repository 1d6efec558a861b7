// The fixed variables and the bounded run of the template fuzz targets: shared by the
// template and expression targets.
#include "fuzz/template_fixture.h"

#include <cstdint>

#include "dvkernel.h"

namespace dv::fuzz {

void AddFixedVariables(VariableSet* variables) {
  auto add = [variables](const char* name) {
    return variables->FindOrAdd(nullptr, name, 0, false);
  };
  Variable* name = add("name");
  name->value().SetString(nullptr, "Jan <b>Nov\xC3\xA1k</b> & co", 0, false);
  name->SetFromRequest(true);
  Variable* list = add("list");
  for (const char* text : {"one", "two", "", "3,5"}) {
    list->value().AppendString(nullptr, text, 0, 0, false);
  }
  add("text")->value().SetString(nullptr, "P\xC5\x99\xC3\xADli\xC5\xA1\r\nline", 0, false);
  add("n")->value().AppendInteger(nullptr, 42);
  add("none")->value().AppendInteger(nullptr, INT32_MIN);
  add("s")->value().AppendShort(nullptr, -7);
  add("flag")->value().AppendBoolean(nullptr, 1);
  add("big")->value().AppendBigInt(nullptr, 0xFFFFFFFFu, 0x7FFFFFFF);
  add("money")->value().AppendMoney(nullptr, 1234, -1);
  add("real")->value().AppendReal(nullptr, 2.5e300);
  add("day")->value().AppendDateTime(nullptr, DateMake(29, 2, 2024), ValueKind::kDate);
  add("clock")->value().AppendDateTime(nullptr, 86399999, ValueKind::kTime);
  add("stamp")->value().AppendDateTime(nullptr, TimestampMake(DateMake(31, 12, 1999), 1000),
                                       ValueKind::kTimestamp);
  add("blob")->value().AppendBlob(nullptr, "\0\xff<%", 4, 4);
  // The display modes a run sets before its template runs.
  add("nl2br")->value().AppendInteger(nullptr, 1);
  add("ascii")->value().AppendInteger(nullptr, 2);
  add("cookieexpires")->value().AppendInteger(nullptr, 100);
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

int BoundedRun::StepLoopVariable() {
  if (++steps_ > kLoopStepsMax) return -1;
  return FixtureRun::StepLoopVariable();
}

}  // namespace dv::fuzz
