// The process-wide state of dvcgi that main sets up and the other threads read: the
// connection manager, the request being run, the command line and the two critical
// sections.
#pragma once

#include <cstdint>
#include <mutex>

namespace dv {

class ConnectionManager;
class WebRequest;

// The connection manager of the process (owned by main), or null before main made it.
ConnectionManager* ProcessConnectionManager();
void SetProcessConnectionManager(ConnectionManager* manager);

// The request that the executive thread is running, or null. Set and cleared by the
// executive thread; the watchdog reads it only after the executive thread has stopped.
WebRequest* CurrentRequest();
void SetCurrentRequest(WebRequest* request);

// The command-line values that main received, handed on to the request.
int ProcessArgumentCount();
char** ProcessArguments();
void SetProcessArguments(int count, char** arguments);

// The cap on the request body that main read from the machine settings.
uint32_t RequestBodyCap();
void SetRequestBodyCap(uint32_t cap);

// The critical section of the RunProgram bridge and the Program blocks, and the one of the
// cursor attribute callback of the SQL evaluator. They exist for the whole process, so
// they outlive the executive thread.
std::mutex& ProgramSection();
std::mutex& AttributeSection();

}  // namespace dv
