// Titled catalogue nodes.
#include "wizards/framework/catalog_nodes.h"

#include <cstring>
#include <string_view>

#include "common/letters.h"
#include "designer/kernel_strings.h"

namespace dv {

// Builds, retitles and frees titled nodes: the title is cut into a fixed buffer inside the node,
// while the description is a kernel block that the node owns and releases.
WizardCatalogItem::WizardCatalogItem(int kind, const char* title, const char* description)
    : CatalogNode(kind) {
  SetTitle(title);
  SetDescription(description);
}

WizardCatalogItem::~WizardCatalogItem() {
  FreeKernelBlock(description_);
}

void WizardCatalogItem::SetTitle(const char* title) {
  std::string_view text = title != nullptr ? title : "";
  // The buffer has one byte more than kCatalogTitleMax, so the terminator fits even after a
  // full-length title.
  size_t kept = CutUtf8(text, kCatalogTitleMax);
  std::memcpy(title_, text.data(), kept);
  title_[kept] = '\0';
}

bool WizardCatalogItem::SetDescription(const char* description) {
  FreeKernelBlock(description_);
  description_ = nullptr;
  if (description == nullptr) return true;
  description_ = KernelDupString(description);
  return description_ != nullptr;
}

}  // namespace dv
