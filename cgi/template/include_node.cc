// IncludeNode: the resolution of the included object through the catalogue and DVS
// selectors, and the run that writes its output into the including page.
#include "cgi/template/include_node.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/run/selector_resolution.h"
#include "cgi/run/www_object_kind_flag.h"
#include "cgi/template/include_output.h"
#include "cgi/template/page_writer.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/variable_set.h"
#include "common/letters.h"
#include "common/text_helpers.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr DvNumber kObjectTable = 1;

// Frees a block of kernel memory.
struct KernelBlockDeleter {
  void operator()(char* block) const { KernelFree(block); }
};

// Logs through a log that may be absent.
void LogInfo(RequestLog* log, const char* format, int line) {
  if (log != nullptr) log->InfoF(format, line);
}

}  // namespace

IncludeNode::IncludeNode(int32_t line, const char* name) : TemplateNode(line) {
  if (name == nullptr) return;
  size_t length = CutUtf8(name, kObjectNameMax);
  std::memcpy(written_name_, name, length);
  written_name_[length] = '\0';
}

void IncludeNode::Dump(std::string* out) const {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "HTD prikaz include na radku %d, WWW objekt `%s`\n", line(),
                written_name_);
  out->append(buffer);
}

int IncludeNode::FollowSelector(TemplateContext& context, VariableSet& variables) {
  ErrorRecord* errors = context.Errors();
  RequestLog* log = context.Log();
  KernelConnection connection = context.Connection();
  if (log != nullptr) {
    log->InfoF("the WWW object %s is Dorvane Selector, analysing it\n", resolved_name_);
  }
  char* block = DefinitionLoad(connection, number_, kDvCategoryWww);
  if (block == nullptr) {
    if (errors != nullptr) errors->ReportConnectorNotFound();
    if (log != nullptr) log->ErrorF("can't read the %s object from the database\n", resolved_name_);
    return 0;
  }
  std::unique_ptr<char, KernelBlockDeleter> owned(block);
  const char* text =
      DefinitionHeaderTest(block, nullptr, 0) ? block + DV_DEFINITION_HEADER_LENGTH : block;
  char next[kObjectNameField];
  if (!SelectNextObject(resolved_name_, text, variables, errors, log, next)) return 0;
  std::memcpy(resolved_name_, next, std::strlen(next) + 1);
  if (ObjectFind(connection, resolved_name_, kDvCategoryWww, &number_) != 0) {
    if (errors != nullptr) errors->ReportUnknownIncludedObject(line());
    return 0;
  }
  return 1;
}

int IncludeNode::ResolveObject(TemplateContext& context, VariableSet& variables) {
  ErrorRecord* errors = context.Errors();
  std::memcpy(resolved_name_, written_name_, sizeof resolved_name_);
  if (ObjectFind(context.Connection(), resolved_name_, kDvCategoryWww, &number_) != 0) {
    if (errors != nullptr) errors->ReportUnknownIncludedObject(line());
    return 0;
  }
  for (int hops = 0;; ++hops) {
    kind_ = ReadWwwObjectKind(errors, context.Log(), context.Connection(), number_);
    if (kind_ != WwwObjectKind::kSelector) return 1;
    if (hops >= kIncludeSelectorHopsMax) {
      if (context.Log() != nullptr) {
        context.Log()->ErrorF(
            "ERROR: the include statement at line %d follows more than %d "
            "DVS selectors\n",
            line(), kIncludeSelectorHopsMax);
      }
      if (errors != nullptr) errors->ReportInvalidSelector();
      return 0;
    }
    if (!FollowSelector(context, variables)) return 0;
  }
}

int IncludeNode::Execute(PageWriter& output, TemplateContext& context) {
  ErrorRecord* errors = context.Errors();
  RequestLog* log = context.Log();
  LogInfo(log, "executing the include statement at line %d...\n", line());
  if (context.IncludeDepth() >= kTemplateIncludeDepthMax) {
    if (log != nullptr) {
      log->ErrorF("ERROR: the include statement at line %d would nest includes deeper than %d\n",
                  line(), kTemplateIncludeDepthMax);
    }
    if (errors != nullptr) errors->ReportUnknownIncludedObject(line());
    LogInfo(log, "finished execution of the include statement at line %d\n", line());
    return 0;
  }
  std::unique_ptr<VariableSet> copy(new (std::nothrow) VariableSet(*context.Variables()));
  Variable* object = nullptr;
  if (copy == nullptr || copy->copy_failed() ||
      (object = copy->FindOrAdd(errors, "dv_www_object", 0, false)) == nullptr) {
    if (copy == nullptr || copy->copy_failed()) {
      if (errors != nullptr) errors->ReportOutOfMemory();
    }
    return 0;
  }
  if (!object->value().SetString(errors, written_name_, 0, false)) return 0;
  object->SetFromRequest(false);
  if (!ResolveObject(context, *copy)) {
    LogInfo(log, "finished execution of the include statement at line %d\n", line());
    return 0;
  }
  IncludeOutput collected(log);
  context.RunIncluded(resolved_name_, number_, kind_, copy.get(), &collected);
  if (!collected.PassOn(output)) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  LogInfo(log, "finished execution of the include statement at line %d\n", line());
  return 1;
}

}  // namespace dv
