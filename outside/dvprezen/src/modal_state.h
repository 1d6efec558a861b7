// The modal state around outside dialogs: nested brackets over the environment's window.
#pragma once

namespace dv::prezen {

// Opens a bracket; the first one takes `owner` (a window, may be null) out of input.
void EnterModal(void* owner);
// Closes a bracket; the last one gives the owner its input back. Without an open bracket
// nothing happens.
void LeaveModal();
// The number of open brackets.
int ModalBrackets();

}  // namespace dv::prezen
