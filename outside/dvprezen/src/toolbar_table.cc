// Toolbar record tables.
#include "toolbar_table.h"

#include "dvprezen_frame.h"

namespace dvprezen {

namespace {

// Unpacks a toolbar's record table into buttons, joining each field byte by byte, low byte first
// (0D 00 gives 13), so neither alignment nor the machine's byte order matters.
uint32_t Little(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

bool ReadToolbarTable(const uint8_t* records, std::vector<ToolbarButton>* buttons) {
  buttons->clear();
  if (records == nullptr) return false;
  // One pass more than the maximum, leaving room for the end record behind a full table.
  for (int i = 0; i <= DVPREZEN_TOOLBAR_RECORDS_MAX; ++i) {
    const uint8_t* record = records + i * DVPREZEN_TOOLBAR_RECORD_SIZE;
    if (Little(record, 2) != DVPREZEN_TOOLBAR_RECORD_SIZE) break;
    auto kind = static_cast<uint16_t>(Little(record + 2, 2));
    ToolbarButton button;
    button.pressed = (kind & DVPREZEN_TOOLBAR_PRESSED) != 0;
    button.kind = static_cast<uint16_t>(kind & ~DVPREZEN_TOOLBAR_PRESSED);
    if (button.kind == DVPREZEN_TOOLBAR_END) return true;
    button.image = Little(record + 4, 4);
    button.command = static_cast<uint16_t>(Little(record + 8, 2));
    button.flags = static_cast<uint16_t>(Little(record + 10, 2));
    buttons->push_back(button);
  }
  // Buttons gathered before the fault are dropped.
  buttons->clear();
  return false;
}

}  // namespace dvprezen
