// What the object-source commands hand to the served object.
#include "oleserver/source_commands.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

std::optional<SourceChoice> SourceForCommand(int command, const SourceSelection& selection) {
  SourceChoice choice{selection.server, selection.application, selection.object, selection.kind, 0};
  switch (command) {
    case kCmdUseCopy: choice.mode = kModeCopy; break;
    case kCmdUseLink: choice.mode = kModeLink; break;
    case kCmdNewView: choice.mode = kModeNewView; break;
    case kCmdDefaultView: choice.mode = selection.kind == kKindTable ? kModeLink : kModeCopy; break;
    default: return std::nullopt;
  }
  if (command != kCmdDefaultView) choice.kind = kKindView;
  return choice;
}

EditReaction AfterNewViewEdit(int answer) {
  if (answer < 0) return {EditOutcome::kCancelled, true, true};
  if (answer == 0) return {EditOutcome::kCancelled, false, true};
  if (answer == 2) return {EditOutcome::kBack, false, true};
  return {EditOutcome::kAccepted, false, true};
}

EditReaction AfterActivatedEdit(int answer) {
  if (answer < 0) return {EditOutcome::kCancelled, true, false};
  if (answer == 0) return {EditOutcome::kCancelled, false, false};
  return {EditOutcome::kAccepted, false, false};
}

}  // namespace dv::ole
