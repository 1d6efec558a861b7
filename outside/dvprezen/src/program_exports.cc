// The exported program services: opening and compiling projects, running texts, reading
// program variables and enumerating their names.
#include <string>

#include "dvinet.h"
#include "dvkernel.h"
#include "dvprezen.h"
#include "prezen_limits.h"
#include "program_errors.h"
#include "project.h"

using namespace dv::prezen;

namespace {

// The text of the last failure of an open, compile or run (for GetProgramErrorText).
std::string g_last_error;

void Remember(int number, const std::string& detail) {
  g_last_error = "runtime error " + std::to_string(number) + " (" + RunErrorText(number) + ")";
  if (CurrentProject() != nullptr) g_last_error += " in program " + CurrentProject()->name();
  if (!detail.empty()) g_last_error += ", " + detail;
  if (g_last_error.size() > kMaxErrorText) g_last_error.resize(kMaxErrorText);
}

int Open(void* connection, const char* project) {
  std::string error;
  int opened = OpenCurrent(connection, project == nullptr ? "" : project, &error);
  g_last_error = opened ? std::string() : error;
  if (g_last_error.size() > kMaxErrorText) g_last_error.resize(kMaxErrorText);
  return opened;
}

}  // namespace

DVPREZEN_API int DV_STDCALL OpenProject(void* connection, const char* project) {
  return Open(connection, project);
}

DVPREZEN_API int DV_STDCALL CompileProgram(const char* program) {
  void* connection = ConnectionCurrentGet();
  if (connection == nullptr) {
    g_last_error = "no current kernel connection";
    return 0;
  }
  return Open(connection, program);
}

DVPREZEN_API int DV_STDCALL RunProgramText(void* connection, const char* text) {
  Project* project = CurrentProject();
  int result = kRunNoProject;
  std::string error;
  if (project != nullptr)
    result = project->RunText(text == nullptr ? "" : text, connection, &error);
  if (result == kRunOk) {
    g_last_error.clear();
    return kRunOk;
  }
  Remember(result, error);
  // Inside a RunProgram run the failure is the run's error message, which the host
  // reports itself; the run text as such was carried out.
  if (IsInRunProgram()) {
    SetRunErrorMessage(g_last_error.c_str());
    return kRunOk;
  }
  return result;
}

DVPREZEN_API const char* DV_STDCALL GetProgramErrorText(void) {
  return g_last_error.c_str();
}

DVPREZEN_API int DV_STDCALL GetProgramVariableInfo(void* connection, const char* name, int* size) {
  Project* project = CurrentProject();
  int global = project != nullptr && name != nullptr ? project->Find(name) : -1;
  if (global < 0) {
    if (size != nullptr) *size = 0;
    return 0;
  }
  if (size != nullptr) *size = static_cast<int>(project->Encoded(global).size());
  return InfoOf(project->tree().globals[global].kind).kernel_code;
}

DVPREZEN_API void* DV_STDCALL GetProgramVariableValue(const char* name) {
  Project* project = CurrentProject();
  int global = project != nullptr && name != nullptr ? project->Find(name) : -1;
  if (global < 0) return nullptr;
  return const_cast<uint8_t*>(project->Encoded(global).data());
}

DVPREZEN_API int DV_STDCALL EnumProjectNames(void* connection,
                                             int(DV_STDCALL* callback)(const char* name)) {
  Project* project = CurrentProject();
  if (project == nullptr) return -1;
  int count = 0;
  for (const GlobalDecl& decl : project->tree().globals) {
    ++count;
    if (callback == nullptr || callback(decl.name.c_str()) != 1) break;
  }
  return count;
}
