// Object names, new definition headers, the message table, notifications, object lists and
// the modal state: the editors' services that need no window.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dvkernel.h"
#include "dvprezen_services.h"
#include "dvprezen_frame.h"
#include "modal_state.h"
#include "object_events.h"
#include "platform/utf8_scan.h"

namespace {

// Checks names, supplies message and error texts, passes object notifications on and lists
// objects. One listener and one classifier serve the whole process; setting another replaces the
// former, and null removes it. Composed texts live in thread_local storage, so a returned pointer
// holds its text until the function that composed it runs again on that thread. The kernel calls
// used here answer 0 for success, the opposite of IsValidObjectName and EnumObjectNames.
struct Message {
  int id;
  const char* text;
};

// The library's own message table.
constexpr Message kMessages[] = {
    {DVPREZEN_MSG_NAME_TAKEN, "Objekt tohoto jména již existuje, zvolte jiné jméno."},
    {DVPREZEN_MSG_OBJECT_BUSY, "S objektem někdo pracuje, nelze jej editovat."},
    {DVPREZEN_MSG_NOT_UTF8, "Text WWW objektu není v kódování UTF-8, nelze jej editovat."},
    {DVPREZEN_MSG_SERVER_ONLY,
     "Program DVOLE417 je OLE server pohledů Dorvane; spouští jej dokument, do kterého se pohled vkládá."},
};

// Kernel error texts are cut to this many bytes.
constexpr int kErrorTextBytes = 512;

DvObjectListener g_listener = {};
DvKindClassifier g_classifier = nullptr;

// Folds only the letters A to Z: "Orders" and "orders" compare equal, while "Účet" and "účet" stay
// different.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) < lower(y);
  });
}

// Whether an object of `category` with flags `flags` belongs to the list `kinds` asks for.
bool Listed(int category, uint8_t flags, int kinds) {
  constexpr int kWwwObjects = 18;
  constexpr uint8_t kKindBits = 0x7;
  constexpr uint8_t kSelectorKind = 2;
  // Outside this category the flags play no part; the plain bit of `kinds` alone decides.
  if (category != kWwwObjects) return (kinds & DVPREZEN_LIST_PLAIN) != 0;
  // Only the low three bits tell the kind: flags 0x0A give 2, a selector, and flags 0x09 give 1,
  // which is listed as a page.
  bool selector = (flags & kKindBits) == kSelectorKind;
  return (kinds & (selector ? DVPREZEN_LIST_SELECTORS : DVPREZEN_LIST_PAGES)) != 0;
}

}  // namespace

DVPREZEN_API int DV_STDCALL IsValidObjectName(const char* name) {
  if (name == nullptr) return 0;
  size_t length = std::strlen(name);
  // The limit counts bytes, so accented letters use up more than one each.
  if (length == 0 || length > DVPREZEN_OBJECT_NAME_MAX) return 0;
  // The kernel refuses blanks at the ends and text that is not UTF-8.
  if (name[0] == ' ' || name[length - 1] == ' ') return 0;
  if (!platform::IsValidUtf8(std::string_view(name, length))) return 0;
  for (size_t i = 0; i < length; ++i) {
    auto byte = static_cast<unsigned char>(name[i]);
    // Testing single bytes cannot hit part of a longer character, because in UTF-8 all bytes of
    // such a character are 0x80 or above.
    if (byte < 0x20 || byte == 0x7F || byte == '`') return 0;
  }
  return 1;
}

DVPREZEN_API const char* DV_STDCALL GetNewObjectHeaderText(void*) {
  thread_local char header[47];
  // With no source the kernel writes a header created and changed now; it cannot fail on
  // a buffer of the full size, and an empty header would still be refused by its readers.
  if (DefinitionHeaderWrite(header, nullptr) != 0) header[0] = '\0';
  return header;
}

DVPREZEN_API const char* DV_STDCALL GetMessageText(int id) {
  for (const Message& message : kMessages) {
    if (message.id == id) return message.text;
  }
  // Null tells an unknown id apart from a text; ShowMessageById then shows the number instead.
  return nullptr;
}

DVPREZEN_API const char* DV_STDCALL GetKernelErrorText(void* connection) {
  thread_local std::string message;
  message.clear();
  if (connection == nullptr) return message.c_str();
  int number = ErrorDetailGet(connection);
  // No error gives the empty string, which callers can test by its first byte.
  if (number == 0) return message.c_str();
  char text[kErrorTextBytes] = {};
  // When the text cannot be fetched the number is still reported, as in "Chyba 172: ".
  if (ErrorTextGet(connection, number, text, sizeof text) != 0) text[0] = '\0';
  message = "Chyba " + std::to_string(number) + ": " + text;
  return message.c_str();
}

DVPREZEN_API const char* DV_STDCALL GetLastKernelErrorText(void) {
  return GetKernelErrorText(ConnectionCurrentGet());
}

DVPREZEN_API void DV_STDCALL SetObjectListener(const DvObjectListener* listener) {
  // The structure is copied, so the caller's own may go away, but what its context points to must
  // stay valid while the listener is set.
  g_listener = listener != nullptr ? *listener : DvObjectListener{};
}

// A creation reaches both the listener and the object-event callback; changes and deletions go to
// the listener alone. A null name is passed on as an empty one.
DVPREZEN_API void DV_STDCALL NotifyObjectCreated(void* connection, int category,
                                                 const char* name, DvNumber number) {
  if (g_listener.created != nullptr)
    g_listener.created(g_listener.context, connection, category, name != nullptr ? name : "", number);
  dvprezen::FireObjectEvent(category, number, name != nullptr ? name : "", 0,
                            DVPREZEN_OBJECT_EVENT_NEW);
}

DVPREZEN_API void DV_STDCALL NotifyObjectChanged(void* connection, DvNumber number,
                                                 int category) {
  if (g_listener.changed != nullptr) g_listener.changed(g_listener.context, connection, number, category);
}

DVPREZEN_API void DV_STDCALL NotifyObjectDeleted(void* connection, int category,
                                                 const char* name) {
  if (g_listener.deleted != nullptr)
    g_listener.deleted(g_listener.context, connection, category, name != nullptr ? name : "");
}

DVPREZEN_API void DV_STDCALL SetKindClassifier(DvKindClassifier classify) {
  g_classifier = classify;
}

DVPREZEN_API int DV_STDCALL ClassifyStoredText(const char* stored) {
  // Without a classifier or a text the answer is -1; otherwise the classifier's result is passed
  // through unchanged.
  if (g_classifier == nullptr || stored == nullptr) return -1;
  return g_classifier(stored);
}

DVPREZEN_API int DV_STDCALL EnumObjectNames(void* connection, int category, int kinds,
                                            int(DV_STDCALL* callback)(void* context,
                                                                      const char* name),
                                            void* context) {
  if (callback == nullptr) return 0;
  DvObjectEntry* list = nullptr;
  if (ObjectListGet(connection, category, 0, &list) != 0 || list == nullptr) return 0;
  std::vector<std::string> names;
  // The list carries no count: an entry numbered DV_NO_NUMBER ends it.
  for (const DvObjectEntry* entry = list; entry->number != DV_NO_NUMBER; ++entry) {
    if (Listed(category, entry->flags, kinds)) names.emplace_back(entry->name);
  }
  // The names were copied above, so the kernel's list is freed before any callback runs and
  // stopping early leaks nothing.
  KernelFree(list);
  // A stable sort keeps the kernel's order among names that differ only in case.
  std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
  for (const std::string& name : names) {
    // A callback that answers 0 ends the listing early, which still counts as success.
    if (callback(context, name.c_str()) == 0) break;
  }
  return 1;
}

// Calls must be paired: after two enters and one leave the depth is 1 and the first owner is still
// without input. The owner of an inner call is not used.
DVPREZEN_API void DV_STDCALL EnterModalState(void*, void* owner) { dv::prezen::EnterModal(owner); }
DVPREZEN_API void DV_STDCALL LeaveModalState(void) { dv::prezen::LeaveModal(); }
DVPREZEN_API int DV_STDCALL ModalDepth(void) { return dv::prezen::ModalBrackets(); }
