// The connector engine's factory and its process-wide facilities.
#include "cgi/connector/connector_engine.h"

#include <atomic>
#include <new>

#include "cgi/connector/connector_run.h"

namespace dv {
namespace {

std::atomic<std::mutex*> program_section{nullptr};
std::atomic<ConnectionLostHandler> connection_lost{nullptr};
std::atomic<AllowedDirectoriesSource> allowed_directories{nullptr};

}  // namespace

ConnectorRunner* CreateConnectorRun(RequestLog* log, ErrorRecord* errors,
                                    KernelConnection connection) {
  return new (std::nothrow) ConnectorRun(log, errors, connection);
}

void InstallConnectorEngine() {
  SetDefaultConnectorRunnerFactory(CreateConnectorRun);
}

void SetConnectorProgramSection(std::mutex* section) {
  program_section.store(section);
}

std::mutex& ConnectorProgramSection() {
  static std::mutex own_section;
  std::mutex* section = program_section.load();
  return section != nullptr ? *section : own_section;
}

void SetConnectionLostHandler(ConnectionLostHandler handler) {
  connection_lost.store(handler);
}

void NotifyConnectionLost() {
  if (ConnectionLostHandler handler = connection_lost.load()) handler();
}

void SetAllowedDirectoriesSource(AllowedDirectoriesSource source) {
  allowed_directories.store(source);
}

const char* AllowedDirectories() {
  AllowedDirectoriesSource source = allowed_directories.load();
  return source != nullptr ? source() : nullptr;
}

}  // namespace dv
