// The connector engine of dvcgi as the program installs it: the factory of connector runs for
// the run context, and the process-wide facilities that the program hands the engine (the
// program section, the loss of the connection, the configured file directories).
#pragma once

#include <mutex>

#include "cgi/run/connector_runner.h"

namespace dv {

// Makes a ConnectorRun (the caller owns it); null when memory is short. Install it with
// SetDefaultConnectorRunnerFactory.
ConnectorRunner* CreateConnectorRun(RequestLog* log, ErrorRecord* errors,
                                    KernelConnection connection);

// Installs the engine as the default runner of every run context (main, before requests).
void InstallConnectorEngine();

// The critical section that RunProgram and the Program blocks hold while a program runs.
// The program installs its own (created by main); until then the engine uses one of its
// own. The section must outlive every run.
void SetConnectorProgramSection(std::mutex* section);
std::mutex& ConnectorProgramSection();

// Called when a statement left the connection in a state that must not be used again (a
// Relogin that could not return to the web user or select the application again): the
// program disconnects the request and clears its logged-on flag. Null: nothing is called.
using ConnectionLostHandler = void (*)();
void SetConnectionLostHandler(ConnectionLostHandler handler);
void NotifyConnectionLost();

// Where SendDiskFile may read files: the [Files] AllowedDirectories value of the request's
// configuration (absolute paths separated by ";"), or null for none. Null source: none.
using AllowedDirectoriesSource = const char* (*)();
void SetAllowedDirectoriesSource(AllowedDirectoriesSource source);
const char* AllowedDirectories();

}  // namespace dv
