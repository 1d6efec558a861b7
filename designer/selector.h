// Selector: the model of a DVS selector, the WWW object that maps the value of the pressed
// submit button to the connector or template that answers it: its submit name and its pairs
// (button value, WWW object), read from and written to the selector's profile-style text.
#pragma once

#include <optional>
#include <string>

#include "common/pointer_array.h"

namespace dv {

// One pair of the [DVClist] section.
class SelectorEntry {
 public:
  SelectorEntry(std::string value, std::string object)
      : value(std::move(value)), object(std::move(object)) {}
  virtual ~SelectorEntry() = default;

  // Reads the object of the key `key` from the [DVClist] section of `text`; false when the
  // key has no object there.
  static SelectorEntry* Read(const char* text, const std::string& key);
  // The length of the entry's line without its CR LF (value + object + 1), 0 when either
  // part is empty.
  size_t TextLength() const;
  // Appends "value=object" CR LF.
  void AppendText(std::string* out) const;

  std::string value;
  std::string object;
};

using SelectorEntryArray = ObjectArray<SelectorEntry>;

class Selector {
 public:
  Selector() = default;
  Selector(const Selector&) = delete;
  Selector& operator=(const Selector&) = delete;

  // Reads `text`: 1 when it has a submit name (the pairs follow, in text order, up to the
  // first key without an object), 0 when it has none (the model stays empty). The keys of
  // [DVClist] are read without a size limit; lines without "=" are skipped.
  [[nodiscard]] int Parse(const char* text);
  // "[Submit]" CR LF "SubmitName=" name CR LF "[DVClist]" CR LF and "value=object" CR LF for
  // every pair that has both parts; none without a submit name.
  std::optional<std::string> Serialize() const;
  // Forgets the submit name and every pair.
  void Clear();

  std::optional<std::string> submit_name;
  SelectorEntryArray entries;
};

}  // namespace dv
