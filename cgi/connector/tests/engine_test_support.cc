// Helpers of the connector engine tests.
#include "engine_test_support.h"

#include <cstdlib>

#include "cgi/diag/diag_limits.h"
#include "cgi/values/values_limits.h"

namespace dv::test {
namespace {

const char* ScratchDirectory() {
  const char* directory = std::getenv("DV_TEST_TMPDIR");
  return directory != nullptr ? directory : ".";
}

}  // namespace

EngineFixture::EngineFixture()
    : log_(std::make_unique<RequestLog>(&errors_, ScratchDirectory(), 1, 3)),
      output_(log_.get()),
      run_(std::make_unique<ConnectorRun>(log_.get(), &errors_, nullptr)) {
  errors_.SetLog(log_.get());
}

EngineFixture::~EngineFixture() {
  run_.reset();
  errors_.SetLog(nullptr);
}

EngineFixture& EngineFixture::Request(const char* name, const std::vector<const char*>& values) {
  Variable* variable = variables_.FindOrAdd(nullptr, name, 0, false);
  variable->value().Clear();
  for (const char* value : values) {
    // Test support: the tests that use the value check it themselves.
    (void)variable->value().AppendString(nullptr, value, 0, 0, false);
  }
  variable->SetFromRequest(true);
  return *this;
}

EngineFixture& EngineFixture::Connector(const char* name, const char* value) {
  Variable* variable = variables_.FindOrAdd(nullptr, name, 0, false);
  variable->value().Clear();
  // Test support: the tests that use the value check it themselves.
  (void)variable->value().AppendString(nullptr, value, 0, 0, false);
  variable->SetFromRequest(false);
  return *this;
}

std::string EngineFixture::Outcome(int result) const {
  if (result && !errors_.HasError()) return "ok";
  return "error " + std::to_string(errors_.code()) + " at line " + std::to_string(errors_.line());
}

std::string EngineFixture::Load(const std::string& text) {
  return Outcome(run_->Load(text.c_str(), 1, &variables_));
}

std::string EngineFixture::Run(const std::string& text) {
  if (!run_->Load(text.c_str(), 1, &variables_)) return Outcome(0);
  return Outcome(run_->Execute(&variables_, &answers_, &output_, nullptr));
}

std::vector<std::string> EngineFixture::Lines() const {
  std::vector<std::string> lines;
  for (const auto& line : run_->lines()) lines.push_back(line->text());
  return lines;
}

std::string EngineFixture::Value(const char* name) {
  Variable* variable = variables_.Find(name, 0, false, 0);
  if (variable == nullptr) return "<none>";
  char* text = variable->value().ToText(0, kDefaultFormat);
  std::string copy = text != nullptr ? text : "<no text>";
  std::free(text);
  return copy;
}

std::string EngineFixture::LogText() const {
  std::string text;
  for (int i = 0; i < log_->LineCount(); ++i) text += log_->LineAt(i);
  return text;
}

}  // namespace dv::test
