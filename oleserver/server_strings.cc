// DVOLE417's English string table.
#include "oleserver/server_strings.h"

namespace dv::ole {

namespace {

// Maps string ids to fixed English texts with a linear search over a constant table. The ids have
// gaps, so an id is not an index into the table.
struct StringEntry {
  int id;
  const char* text;
};

// The ids must agree with the constants of server_limits.h. Ids 10 to 16 are also the command
// numbers of the panel's buttons, and each hint sits ten higher: button 14 has caption 14 and hint
// 24.
constexpr StringEntry kStrings[] = {
    {1, "Views"},
    {2, "Tables"},
    {3, "Cursors"},
    {4, "Looking for database servers..."},
    {5, "Starting the database server..."},
    {7, "Which view use as object source?"},
    {8, "Con&trol"},
    {10, "Use &copy of a view"},
    {11, "Use &link to a view"},
    {12, "Create &new view ..."},
    {13, "Create &default view"},
    {14, "&Connect"},
    {15, "&Disconnect"},
    {16, "&Open"},
    {20, "Copy of selected view will be used as the object source"},
    {21, "Selected view will be used as the object source"},
    {22, "Created view will be used as the object source"},
    {23, "Default view to the selected table or cursor will be used as the object source"},
    {24, "Connect to the selected server"},
    {25, "Disconnect from the server"},
    {26, "Open the selected application, folder or category"},
    {30, "The view's window could not be shown; nothing was changed."},
    {31, "Out of memory."},
    {2738, "Connecting to the database server..."},
    {3151, "Do you realy want to disconnect server "},
    {3158, "Name"},
    {3159, "Changed"},
};

}  // namespace

// The returned pointer refers to a literal, so the caller may keep it and must not free it.
const char* ServerString(int id) {
  for (const StringEntry& entry : kStrings) {
    if (entry.id == id) return entry.text;
  }
  return "";
}

}  // namespace dv::ole
