// The host's debug hook: dvcgi exports log_dvinet_debug (on Windows under its decorated
// name), through which the library writes debug lines into the request log of a run.
#pragma once

namespace dv::inet {

// Writes one debug line (printf format, with its own line end) through the host's hook
// when the host exports one; otherwise does nothing. The host decides whether the line
// is kept (only during a program run, at its debug levels).
void DebugLine(const char* format, const char* argument);

}  // namespace dv::inet
