// What the object-source commands hand to the served object.
#include "oleserver/source_commands.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

std::optional<SourceChoice> SourceForCommand(int command, const SourceSelection& selection) {
  SourceChoice choice{selection.server, selection.application, selection.object, selection.kind, 0};
  bool view = selection.kind == kKindView;
  bool table_or_cursor = selection.kind == kKindTable || selection.kind == kKindCursor;
  switch (command) {
    case kCmdUseCopy: choice.mode = kModeCopy; break;
    case kCmdUseLink: choice.mode = kModeLink; break;
    case kCmdNewView: choice.mode = kModeNewView; break;
    case kCmdDefaultView: choice.mode = selection.kind == kKindTable ? kModeLink : kModeCopy; break;
    default: return std::nullopt;
  }
  // Only an object of the command's own kind becomes a source: the served object is never
  // handed an application, a folder or a server as its data.
  if ((command == kCmdUseCopy || command == kCmdUseLink) && !view) return std::nullopt;
  if (command == kCmdDefaultView && !table_or_cursor) return std::nullopt;
  if (command == kCmdNewView) choice.kind = kKindView;
  return choice;
}

std::optional<int> DefaultCommandFor(int kind) {
  switch (kind) {
    case kKindTable:
    case kKindCursor: return kCmdDefaultView;
    case kKindView: return kCmdUseCopy;
    case kKindOpenServer: return kCmdDisconnect;
    case kKindServer: return kCmdConnect;
    default: return std::nullopt;
  }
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
