// Reading a toolbar's packed record table (dvprezen_frame.h gives its form).
#pragma once

#include <cstdint>
#include <vector>

namespace dvprezen {

struct ToolbarButton {
  uint16_t kind;  // without the pressed bit
  bool pressed;
  uint32_t image;
  uint16_t command;
  uint16_t flags;
};

// The buttons of the table at `records` up to its end record. False when a record's size is
// not 13 or no end record comes within DVPREZEN_TOOLBAR_RECORDS_MAX records (nothing past
// the first bad record is read).
bool ReadToolbarTable(const uint8_t* records, std::vector<ToolbarButton>* buttons);

}  // namespace dvprezen
