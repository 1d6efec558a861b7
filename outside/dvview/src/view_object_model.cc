// The served view object's rules.
#include "view_object_model.h"

namespace dvview {

// Positive verbs run like the primary one but are reported as kDoneAsPrimary. Unknown negative
// verbs are refused and, like hiding, leave the state alone.
VerbAnswer ViewObjectModel::DoVerb(long verb) {
  VerbResult result = VerbResult::kDone;
  if (verb == kVerbHide) return {VerbResult::kDone, ServerCall::kNone};
  if (verb > 0) {
    result = VerbResult::kDoneAsPrimary;
  } else if (verb != kVerbPrimary && verb != kVerbShow && verb != kVerbOpen) {
    return {VerbResult::kRefused, ServerCall::kNone};
  }
  fields.state = DVVIEW_STATE_RUNNING;
  return {result, source_ ? ServerCall::kActivate : ServerCall::kShowBrowser};
}

bool ViewObjectModel::StoreSource(const ViewSource& source, Notices* notices) {
  *notices = Notices{};
  // A refused source leaves both the stored and the waiting one as they were.
  if (!IsValidSource(source)) return false;
  // A new view only waits: the source and the changed flag stay untouched and the container is
  // told nothing until EndEdit accepts it.
  if (source.mode == 0) {
    pending_ = source;
    return true;
  }
  // A link or copy supersedes a waiting view, which EndEdit would otherwise put in its place.
  pending_.reset();
  source_ = source;
  fields.changed = 1;
  notices->data_changed = true;
  notices->save = true;
  return true;
}

Notices ViewObjectModel::EndEdit(bool accepted) {
  Notices notices;
  if (accepted && pending_) {
    source_ = *pending_;
    fields.changed = 1;
    notices.data_changed = true;
  }
  pending_.reset();
  // Asked after the waiting view has set the changed flag, so that accepting it counts as a change
  // to save.
  notices.save = accepted && IsDirty();
  // Read before the state is reset; an object that was not running has no window to report as
  // hidden.
  const bool was_running = fields.state == DVVIEW_STATE_RUNNING;
  fields.state = DVVIEW_STATE_LOADED;
  notices.hidden = was_running;
  notices.closed = true;
  return notices;
}

// Drops a waiting view and saves nothing, but leaves the changed flag as it was, so earlier
// unsaved changes are not forgotten.
Notices ViewObjectModel::CancelEdit() {
  return EndEdit(false);
}

// Asks for a save even when nothing has changed.
Notices ViewObjectModel::Save() const {
  Notices notices;
  notices.save = true;
  return notices;
}

Notices ViewObjectModel::ContentChanged() {
  fields.changed = 1;
  Notices notices;
  notices.data_changed = true;
  return notices;
}

Notices ViewObjectModel::WindowShown() const {
  Notices notices;
  notices.shown = true;
  return notices;
}

Notices ViewObjectModel::WindowClosing() const {
  Notices notices;
  notices.hidden = true;
  return notices;
}

void ViewObjectModel::AttachWindow(void* window) {
  fields.window = window;
}

void ViewObjectModel::WindowGone(void* window) {
  // A late report about an earlier window must not clear the one attached since.
  if (fields.window == window) fields.window = nullptr;
}

// Unlike an accepted EndEdit, this drops a waiting view even when the object is saved.
Notices ViewObjectModel::Close(CloseSave save) {
  Notices notices;
  notices.save = save != CloseSave::kNo && IsDirty();
  pending_.reset();
  notices.hidden = fields.state == DVVIEW_STATE_RUNNING;
  fields.state = DVVIEW_STATE_LOADED;
  notices.closed = true;
  return notices;
}

void ViewObjectModel::InitNew() {
  source_.reset();
  pending_.reset();
  fields.changed = 0;
}

// The old content goes first, so bytes that cannot be decoded leave an unchanged object without a
// source.
bool ViewObjectModel::Load(const std::vector<uint8_t>& bytes) {
  InitNew();
  ViewSource loaded;
  if (!DecodeSource(bytes, &loaded)) return false;
  source_ = loaded;
  return true;
}

// A waiting view is not included; without a source the result is empty.
std::vector<uint8_t> ViewObjectModel::SaveBytes() const {
  return source_ ? EncodeSource(*source_) : std::vector<uint8_t>{};
}

void ViewObjectModel::SaveCompleted() {
  fields.changed = 0;
}

}  // namespace dvview
