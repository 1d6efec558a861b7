// The data source of the served view object: the server, application and object that
// DVOLE417's browser chose, the object's kind (0 table, 2 view, 3 cursor) and the mode
// (0 a new view, 1 a link to the object, 2 a copy of it). The object keeps it in the
// stream "DvViewSource" of its storage, in the form below; Load refuses anything else, so
// that a damaged or foreign storage leaves the object empty.
//
// Stream: "DVVS", version 1, kind, mode (one byte each), then the server, the application
// and the object, each a byte of length (1 to 31) and that many bytes of UTF-8 without
// control characters. Nothing follows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dvview {

inline constexpr char kSourceStreamName[] = "DvViewSource";
inline constexpr size_t kSourceNameMax = 31;

struct ViewSource {
  std::string server;
  std::string application;
  std::string object;
  int kind = 0;
  int mode = 0;
  bool operator==(const ViewSource&) const = default;
};

// Whether the source can be stored: valid names, a known kind and mode.
bool IsValidSource(const ViewSource& source);

// The stream's bytes; empty for a source that IsValidSource refuses.
std::vector<uint8_t> EncodeSource(const ViewSource& source);

// Reads a stream; false (and `source` unchanged) for anything but a whole, valid one.
bool DecodeSource(const std::vector<uint8_t>& bytes, ViewSource* source);

}  // namespace dvview
