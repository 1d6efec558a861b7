// The served view object's rules without COM: its state, its source (a chosen one and one
// waiting for the end of a new view's edit), the changed flag, and what the container and
// the object server are told after each operation. The COM object (view_object_win32.cc)
// carries them out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dvview.h"
#include "view_source.h"

namespace dvview {

// The fields of the served object that the object server reads (DvViewObject after its
// table), in that order.
struct ObjectFields {
  void* persist = nullptr;
  uint16_t state = DVVIEW_STATE_LOADED;
  uint32_t flags = 0;
  void* window = nullptr;
  int32_t changed = 0;
};

// The container's verbs that the object knows.
inline constexpr long kVerbPrimary = 0;
inline constexpr long kVerbShow = -1;
inline constexpr long kVerbOpen = -2;
inline constexpr long kVerbHide = -3;

// The object server's operation that a verb leads to (posted, so that the container's
// call returns first).
enum class ServerCall { kNone, kShowBrowser, kActivate };  // slots 5 and 6

enum class VerbResult {
  kDone,
  kDoneAsPrimary,  // a verb the object does not list: the primary verb ran
  kRefused,        // in-place activation and the other verbs the object does not offer
};

struct VerbAnswer {
  VerbResult result;
  ServerCall call;
};

// What the container is told after an operation, in this order: the data and the picture
// changed (OnDataChange, OnViewChange), save the object (IOleClientSite::SaveObject), the
// window is shown or hidden (OnShowWindow), the object closes (OnClose).
struct Notices {
  bool data_changed = false;
  bool save = false;
  bool shown = false;
  bool hidden = false;
  bool closed = false;
  bool operator==(const Notices&) const = default;
};

// The container's save options of Close.
enum class CloseSave { kIfDirty, kNo, kPrompt };

class ViewObjectModel {
 public:
  ObjectFields fields;  // first: the object server reads them in place

  // The stored source, if any (the one the picture and the format show).
  const std::optional<ViewSource>& source() const { return source_; }
  // The source of a new view while its edit runs.
  const std::optional<ViewSource>& pending() const { return pending_; }
  bool IsDirty() const { return fields.changed != 0; }

  // The container's DoVerb: the verbs that show the object make it running; the browser
  // opens while no source is stored, else the stored source's view is edited.
  VerbAnswer DoVerb(long verb);

  // Slot 34. A source that cannot be stored is refused (false) and changes nothing. A new
  // view (mode 0) waits for its edit's end; a link or a copy is stored at once, marks the
  // object changed and tells the container.
  bool StoreSource(const ViewSource& source, Notices* notices);

  // Slot 27: ends the edit. Accepted, a waiting new view becomes the source (changed, the
  // container told) and a changed object is saved; the object stops running and closes.
  Notices EndEdit(bool accepted);
  // Slot 35: ends a cancelled edit: a waiting new view is dropped, the stored source kept.
  Notices CancelEdit();
  // Slot 25: the container saves the object.
  Notices Save() const;
  // Slot 28: the view's content changed in its window.
  Notices ContentChanged();
  // Slots 29 and 32: the view's window shown, or closing.
  Notices WindowShown() const;
  Notices WindowClosing() const;
  // Slots 33 and 30: the window from now on; the window gone (another window changes nothing).
  void AttachWindow(void* window);
  void WindowGone(void* window);

  // The container's IOleObject::Close.
  Notices Close(CloseSave save);

  // IPersistStorage: a new storage empties the object; Load takes a whole, valid stream or
  // leaves the object empty (false); the bytes to save (empty without a source, when no
  // stream is written); a completed save clears the changed flag.
  void InitNew();
  bool Load(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> SaveBytes() const;
  void SaveCompleted();

 private:
  std::optional<ViewSource> source_;
  std::optional<ViewSource> pending_;
};

}  // namespace dvview
