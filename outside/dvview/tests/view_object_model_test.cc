// The served view object's rules: verbs by state and source, which sources are stored when,
// what an accepted or cancelled edit keeps, what the container is told, and the storage.
#include <gtest/gtest.h>

#include "../src/view_object_model.h"

namespace dvview {
namespace {

// Exercises ViewObjectModel without COM or a server: calls go in, and the answers, the Notices for
// the container and the fields come out. A source of mode 1 or 2 takes effect at once, while mode
// 0 stays pending until EndEdit accepts it or CancelEdit drops it. DoVerb moves the object to
// running, and ending or cancelling the edit brings it back to loaded. SaveCompleted clears the
// dirty mark, so tests call it before checking what a later step marks.
ViewSource Source(int kind, int mode) {
  return {"Server1", "Shop", "Orders", kind, mode};
}

// The order is that of the Notices members, so a row of bare booleans reads as data changed, save,
// shown, hidden, closed.
Notices Told(bool data_changed, bool save, bool shown, bool hidden, bool closed) {
  return Notices{data_changed, save, shown, hidden, closed};
}

// Without a source a showing verb opens the browser, and with one it activates the source. An
// unknown positive verb such as 7 acts as the primary one but says so in its result, while the
// unsupported negative ones are refused and leave the state alone.
TEST(ViewObjectModelTest, VerbsByKindAndSource) {
  struct Case {
    long verb;
    bool with_source;
    VerbResult result;
    ServerCall call;
    uint16_t state;
  } cases[] = {
      {kVerbPrimary, false, VerbResult::kDone, ServerCall::kShowBrowser, DVVIEW_STATE_RUNNING},
      {kVerbShow, false, VerbResult::kDone, ServerCall::kShowBrowser, DVVIEW_STATE_RUNNING},
      {kVerbOpen, true, VerbResult::kDone, ServerCall::kActivate, DVVIEW_STATE_RUNNING},
      {kVerbPrimary, true, VerbResult::kDone, ServerCall::kActivate, DVVIEW_STATE_RUNNING},
      {7, false, VerbResult::kDoneAsPrimary, ServerCall::kShowBrowser, DVVIEW_STATE_RUNNING},
      {kVerbHide, true, VerbResult::kDone, ServerCall::kNone, DVVIEW_STATE_LOADED},
      {-4, false, VerbResult::kRefused, ServerCall::kNone, DVVIEW_STATE_LOADED},  // in place
      {-5, true, VerbResult::kRefused, ServerCall::kNone, DVVIEW_STATE_LOADED},
      {-100, true, VerbResult::kRefused, ServerCall::kNone, DVVIEW_STATE_LOADED},
  };
  for (const Case& c : cases) {
    ViewObjectModel model;
    Notices notices;
    if (c.with_source) {
      // Mode 2 matters here: a source of mode 0 would only be pending, and the verb would still
      // find none.
      ASSERT_TRUE(model.StoreSource(Source(2, 2), &notices));
    }
    VerbAnswer answer = model.DoVerb(c.verb);
    EXPECT_EQ(answer.result, c.result) << c.verb;
    EXPECT_EQ(answer.call, c.call) << c.verb;
    EXPECT_EQ(model.fields.state, c.state) << c.verb;
  }
}

TEST(ViewObjectModelTest, LinksAndCopiesAreStoredAtOnceNewViewsAtTheEditsEnd) {
  ViewObjectModel model;
  model.DoVerb(kVerbShow);
  Notices notices;
  ASSERT_TRUE(model.StoreSource(Source(2, 2), &notices));
  EXPECT_EQ(notices, Told(true, true, false, false, false));
  EXPECT_EQ(model.source(), Source(2, 2));
  EXPECT_TRUE(model.IsDirty());
  EXPECT_EQ(model.fields.state, DVVIEW_STATE_RUNNING);  // the browser stays open

  // A new view waits; a cancel drops it and keeps the copy chosen before.
  ASSERT_TRUE(model.StoreSource(Source(0, 0), &notices));
  EXPECT_EQ(notices, Notices{});
  EXPECT_EQ(model.pending(), Source(0, 0));
  // No save is asked for, although the copy stored earlier is still unsaved: a cancel only hides
  // and closes.
  EXPECT_EQ(model.CancelEdit(), Told(false, false, false, true, true));
  EXPECT_EQ(model.source(), Source(2, 2));
  EXPECT_FALSE(model.pending());
  EXPECT_EQ(model.fields.state, DVVIEW_STATE_LOADED);

  // Accepted, the new view becomes the source and the container saves it.
  model.DoVerb(kVerbShow);
  ASSERT_TRUE(model.StoreSource(Source(3, 0), &notices));
  // Clears the dirty mark left by the copy, so the one checked at the end can come only from the
  // accepted view.
  model.SaveCompleted();
  EXPECT_EQ(model.EndEdit(true), Told(true, true, false, true, true));
  EXPECT_EQ(model.source(), Source(3, 0));
  EXPECT_TRUE(model.IsDirty());
}

TEST(ViewObjectModelTest, RefusedSourcesChangeNothing) {
  ViewObjectModel model;
  Notices notices;
  ASSERT_TRUE(model.StoreSource(Source(0, 1), &notices));
  // From a clean state, a dirty mark after a refusal could come only from the refused source.
  model.SaveCompleted();
  ViewSource bad[] = {
      {"Server1", "Shop", "", 0, 1},                      // no object
      {"Server1", "Shop", "Orders", 1, 1},                // no such kind
      {"Server1", "Shop", "Orders", 2, 3},                // no such mode
      {"Server1", std::string(32, 'a'), "Orders", 0, 1},  // a name too long
      {"Server1", "Shop", "Ord\x01", 0, 0},               // a control character
  };
  for (const ViewSource& source : bad) {
    EXPECT_FALSE(model.StoreSource(source, &notices)) << source.application;
    // The variable is reused between calls, so a refused store must leave it empty rather than
    // keep earlier notices.
    EXPECT_EQ(notices, Notices{});
    EXPECT_EQ(model.source(), Source(0, 1));
    EXPECT_FALSE(model.pending());
    EXPECT_FALSE(model.IsDirty());
  }
}

TEST(ViewObjectModelTest, EndingAndClosingSaveOnlyWhatChanged) {
  struct Case {
    bool changed;
    bool accepted;
    bool save;
  } ends[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  // Content changed and then not accepted asks for no save, and neither does an accepted edit
  // without changes.
  for (const Case& c : ends) {
    ViewObjectModel model;
    model.DoVerb(kVerbShow);
    if (c.changed) model.ContentChanged();
    EXPECT_EQ(model.EndEdit(c.accepted).save, c.save) << c.changed << c.accepted;
  }
  struct CloseCase {
    bool changed;
    CloseSave option;
    bool save;
  } closes[] = {{true, CloseSave::kIfDirty, true},
                {true, CloseSave::kPrompt, true},
                {true, CloseSave::kNo, false},
                {false, CloseSave::kIfDirty, false}};
  // kPrompt saves a changed object just as kIfDirty does; kNo drops the change. The object closes
  // in each case, saved or not.
  for (const CloseCase& c : closes) {
    ViewObjectModel model;
    if (c.changed) {
      EXPECT_EQ(model.ContentChanged(), Told(true, false, false, false, false));
    }
    Notices notices = model.Close(c.option);
    EXPECT_EQ(notices.save, c.save);
    EXPECT_TRUE(notices.closed);
    EXPECT_FALSE(notices.hidden);  // it was not running
  }
}

TEST(ViewObjectModelTest, WindowIsForgottenOnlyWhenItsOwnGoes) {
  ViewObjectModel model;
  int window = 0;
  int other = 0;
  // Addresses of two locals serve as distinct window values. A notice about the other one must not
  // clear the attached window.
  model.AttachWindow(&window);
  model.WindowGone(&other);
  EXPECT_EQ(model.fields.window, &window);
  model.WindowGone(&window);
  EXPECT_EQ(model.fields.window, nullptr);
  EXPECT_EQ(model.WindowShown(), Told(false, false, true, false, false));
  // A closing window is hidden, but the object itself is not closed.
  EXPECT_EQ(model.WindowClosing(), Told(false, false, false, true, false));
}

TEST(ViewObjectModelTest, StorageTakesOnlyAWholeStream) {
  ViewObjectModel model;
  EXPECT_TRUE(model.SaveBytes().empty());  // nothing to write without a source
  Notices notices;
  ASSERT_TRUE(model.StoreSource(Source(3, 2), &notices));
  const std::vector<uint8_t> saved = model.SaveBytes();
  ASSERT_EQ(saved, EncodeSource(Source(3, 2)));
  model.SaveCompleted();
  EXPECT_FALSE(model.IsDirty());

  ViewObjectModel loaded;
  ASSERT_TRUE(loaded.Load(saved));
  EXPECT_EQ(loaded.source(), Source(3, 2));
  EXPECT_FALSE(loaded.IsDirty());
  // A loaded source counts like a stored one, so the verb activates it instead of opening the
  // browser.
  EXPECT_EQ(loaded.DoVerb(kVerbShow).call, ServerCall::kActivate);

  // One byte too few and one too many: a stream must match its encoding exactly to be taken.
  std::vector<uint8_t> cut(saved.begin(), saved.end() - 1);
  std::vector<uint8_t> longer = saved;
  longer.push_back(0);
  for (const auto& bytes : {std::vector<uint8_t>{}, cut, longer}) {
    // Loading the good bytes first gives the object a source each time, so the check below proves
    // that a failed Load empties it.
    ASSERT_TRUE(loaded.Load(saved));
    EXPECT_FALSE(loaded.Load(bytes));
    EXPECT_FALSE(loaded.source());  // the object stays empty, nothing taken over
  }
}

}  // namespace
}  // namespace dvview
