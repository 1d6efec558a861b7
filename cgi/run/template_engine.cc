// The process-wide factory of the template side of runs.
#include "cgi/run/template_engine.h"

#include <atomic>

namespace dv {
namespace {

std::atomic<TemplateEngineFactory> default_factory{nullptr};

}  // namespace

TemplateEngineFactory DefaultTemplateEngineFactory() {
  return default_factory.load();
}

void SetDefaultTemplateEngineFactory(TemplateEngineFactory factory) {
  default_factory.store(factory);
}

}  // namespace dv
