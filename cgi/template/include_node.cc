// IncludeNode: the resolution of the included object through the catalogue and DVS
// selectors, and the run that writes its output into the including page.
#include "cgi/template/include_node.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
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

// A name of a selector's [DVClist] that stands between backquotes loses them; false for a
// name that opens a backquote it does not close.
bool Unquote(char* name) {
  size_t length = std::strlen(name);
  if (length == 0 || name[0] != '`') return true;
  if (length < 2 || name[length - 1] != '`') return false;
  std::memmove(name, name + 1, length - 2);
  name[length - 2] = '\0';
  return true;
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
  char submit[kReadLineMax + 1];
  ReadIniValue("Submit", "SubmitName", kSelectorMissingValue, submit, kReadLineMax, text);
  // Only a null name is refused.
  (void)IdentifierNormalize(submit);
  if (EqualNoCase(submit, kSelectorMissingValue)) {
    if (log != nullptr) {
      log->ErrorF("ERROR: in the DVS selector %s in section [%s] isn't the value %s\n",
                  resolved_name_, "Submit", "SubmitName");
    }
    if (errors != nullptr) errors->ReportInvalidSelector();
    return 0;
  }
  Variable* button = variables.Find(submit, 0, false, 0);
  if (button == nullptr) {
    if (log != nullptr) {
      log->ErrorF(
          "ERROR: in QUERY_STRING isn't the variable %s (it should be there according to the "
          "DVS selector %s)\n",
          submit, resolved_name_);
    }
    if (errors != nullptr) errors->ReportInvalidSelector();
    return 0;
  }
  std::unique_ptr<char, void (*)(void*)> value(button->value().ToText(0, kDefaultFormat),
                                               std::free);
  if (value == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  char next[kReadLineMax + 1];
  ReadIniValue("DVClist", value.get(), kSelectorMissingValue, next, kReadLineMax, text);
  if (EqualNoCase(next, kSelectorMissingValue)) {
    if (log != nullptr) {
      log->ErrorF(
          "ERROR: there is no value %s in the DVS selector %s in the section [%s] which is the "
          "value of just pressed button\n",
          value.get(), resolved_name_, "DVClist");
    }
    if (errors != nullptr) errors->ReportInvalidSelector();
    return 0;
  }
  if (!Unquote(next) || std::strlen(next) > kObjectNameMax) {
    if (log != nullptr) {
      log->ErrorF("the %s WWW object has to be used, thought it doesn't exist\n", next);
    }
    if (errors != nullptr) errors->ReportConnectorNotFound();
    return 0;
  }
  if (log != nullptr) log->InfoF("the %s DVC Connector/HTD Template will be used\n", next);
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
