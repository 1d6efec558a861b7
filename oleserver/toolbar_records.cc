// The browser's toolbar records.
#include "oleserver/toolbar_records.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

namespace {

// BuildBrowserToolbar writes each entry of the fixed button table field by field through Put, so
// this struct's padding never reaches the packed records.
struct ToolbarButton {
  uint16_t kind;
  uint32_t image;
  uint16_t command;
  uint16_t flags;
};

constexpr uint16_t kKindEnd = 4;
constexpr ToolbarButton kButtons[] = {
    {8, 19, kMsgLocalHelp, 3},
    {1, 62, kCmdFolderMode, 3},
    {1, 79, kCmdUpOneLevel, 0x19},
    {kKindEnd, 0, 0, 0},
};

void Put(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  // Lowest byte first: 13 in two bytes becomes 0D 00.
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> BuildBrowserToolbar(bool categories_first) {
  std::vector<uint8_t> records;
  for (const ToolbarButton& button : kButtons) {
    uint16_t kind = button.kind;
    // Kind 1 becomes 0x81; the table itself stays unchanged.
    if (button.command == kCmdFolderMode && categories_first) kind |= kToolbarPressed;
    Put(&records, kToolbarRecordSize, 2);
    Put(&records, kind, 2);
    Put(&records, button.image, 4);
    Put(&records, button.command, 2);
    Put(&records, button.flags, 2);
    // 2 + 2 + 4 + 2 + 2 + 1 = 13, the size written first.
    Put(&records, 0, 1);
  }
  return records;
}

}  // namespace dv::ole
