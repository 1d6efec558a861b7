// The exports: each runs its designer's window over its model.
#include <cstring>
#include <string>

#include "designer_windows.h"
#include "dvviewed.h"

using dv::viewed::QueryDesign;
using dv::viewed::TableDesign;

DVVIEWED_API int DV_STDCALL DesignQuery(void* connection, int object, const char* name,
                                        void* owner, char* buffer, int buffer_size,
                                        int flags) {
  if (connection == nullptr || object != -1) return 0;
  if (buffer != nullptr) {
    if (buffer_size <= 0) return 0;
    // The buffer holds a text with its NUL; one without is read up to its size only.
    std::string text(buffer, strnlen(buffer, static_cast<size_t>(buffer_size)));
    if (text.size() >= static_cast<size_t>(buffer_size)) return 0;
    QueryDesign design(text);
    if (dv::viewed::ShowQueryDesigner(owner, connection, &design, buffer_size, nullptr) != 1) {
      return 0;
    }
    std::memcpy(buffer, design.text.c_str(), design.text.size() + 1);
    return 1;
  }
  if (name == nullptr) return 0;
  QueryDesign design("");
  // The designer ran: whether the query exists afterwards is what the caller asks.
  return dv::viewed::ShowQueryDesigner(owner, connection, &design, 0, name) >= 0 ? 1 : 0;
}

DVVIEWED_API int DV_STDCALL DesignTable(void* connection, int object, const char* name,
                                        void* owner, void*, int, int) {
  if (connection == nullptr || object != -1) return 0;
  TableDesign design(name != nullptr ? name : "");
  // The designer ran: whether the table exists afterwards is what the caller asks.
  return dv::viewed::ShowTableDesigner(owner, connection, &design) >= 0 ? 1 : 0;
}
