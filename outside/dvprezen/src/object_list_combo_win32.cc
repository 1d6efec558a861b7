// ListObjectsInCombo: the objects of a category without kinds (the application's queries,
// tables ...) in a combo box.
#include "dvprezen_services.h"

DVPREZEN_API int DV_STDCALL ListObjectsInCombo(void* connection, int category, void* combo,
                                               int clear) {
  return FillObjectCombo(connection, category, combo, clear, DVPREZEN_LIST_PLAIN, nullptr);
}
