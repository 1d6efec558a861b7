// IncludeNode: <%include name%>, the whole output of another WWW object (following DVS
// selectors) at this place of the page, with its headers, status and cookies.
#pragma once

#include <cstdint>

#include "cgi/expression/template_limits.h"
#include "cgi/expression/template_node.h"
#include "common/www_object_kind.h"

namespace dv {

// Runs the named object on a copy of the run's variables (dv_www_object set to the name as
// written) through TemplateContext::RunIncluded, one include level deeper; the include
// that would exceed 16 levels fails with error 100 at its line. The include succeeds
// whatever the included run gave: an included object that fails leaves its error page in
// the including page, and its error stays in the shared error record.
class IncludeNode : public TemplateNode {
 public:
  // `name` (as written) is cut to 31 characters, never inside a UTF-8 sequence.
  IncludeNode(int32_t line, const char* name);
  int Kind() const override { return kNodeInclude; }
  void Dump(std::string* out) const override;
  int Execute(PageWriter& output, TemplateContext& context) override;

  const char* written_name() const { return written_name_; }
  const char* resolved_name() const { return resolved_name_; }

  // Finds the object to run: its number and kind from the catalogue, DVS selectors followed
  // through the pressed button in `variables` (at most 32 of them, error 86 beyond).
  // Errors: 100 for an unknown object, 1 for an unreadable selector or a bad object name,
  // 86 for a bad selector, 57. 1 when found.
  int ResolveObject(TemplateContext& context, VariableSet& variables);

 private:
  // One selector: the object it leads to for the pressed button into resolved_name_.
  int FollowSelector(TemplateContext& context, VariableSet& variables);

  char resolved_name_[kObjectNameField] = {};
  DvNumber number_ = 0;
  WwwObjectKind kind_ = WwwObjectKind::kUnknown;
  char written_name_[kObjectNameField] = {};
};

}  // namespace dv
