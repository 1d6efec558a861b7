// A served object for the window tests: the view control's object as DVOLE417 sees it
// (DvViewObject), whose operations at slots 24 to 35 record their calls, and whose data
// object hands out the source that slot 34 stored ("Dorvane View Source") and a picture.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dvview.h"

namespace dv::ole {

class RecordingServedObject {
 public:
  RecordingServedObject();
  ~RecordingServedObject();
  RecordingServedObject(const RecordingServedObject&) = delete;
  RecordingServedObject& operator=(const RecordingServedObject&) = delete;

  // The pointer the program receives at slot 4.
  DvViewObject* served() { return &held_.object; }

  // Stores a source as slot 34 does (the record the data object then hands out).
  void SetSource(const std::string& server, const std::string& application,
                 const std::string& object, int kind, int mode);

  // "slot N(argument)" per call, and "slot 34 server/application/object kind mode".
  std::vector<std::string> calls;
  // Whether IsDirty says there is unsaved work.
  bool dirty = false;
  const std::vector<uint8_t>& source() const { return source_; }

 private:
  class Data;
  class Persist;
  template <int kSlot>
  static intptr_t DV_STDCALL Record(DvViewObject* self, intptr_t argument);
  static intptr_t DV_STDCALL StoreSource(DvViewObject* self, const char* server,
                                         const char* application, const char* object, int kind,
                                         int mode);
  static HRESULT DV_STDCALL QueryInterface(DvViewObject* self, REFIID iid, void** out);
  static ULONG DV_STDCALL AddRef(DvViewObject* self);
  static ULONG DV_STDCALL Release(DvViewObject* self);
  static RecordingServedObject& Of(DvViewObject* self);

  // The served object and the way back to its recorder.
  struct Held {
    DvViewObject object;
    RecordingServedObject* owner;
  };
  Held held_;
  void* table_[36] = {};
  std::vector<uint8_t> source_;  // the stored record; empty without a source
  Data* data_;
  Persist* persist_;
};

}  // namespace dv::ole
