// The process-wide state of dvcgi.
#include "cgi/front/process_state.h"

#include <atomic>

#include "common/limits.h"

namespace dv {
namespace {

std::atomic<ConnectionManager*> g_manager{nullptr};
std::atomic<WebRequest*> g_current_request{nullptr};
int g_argument_count = 0;
char** g_arguments = nullptr;
std::atomic<uint32_t> g_body_cap{kRequestBodyCapDefault};
std::mutex g_program_section;
std::mutex g_attribute_section;

}  // namespace

ConnectionManager* ProcessConnectionManager() {
  return g_manager.load();
}

void SetProcessConnectionManager(ConnectionManager* manager) {
  g_manager.store(manager);
}

WebRequest* CurrentRequest() {
  return g_current_request.load();
}

void SetCurrentRequest(WebRequest* request) {
  g_current_request.store(request);
}

int ProcessArgumentCount() {
  return g_argument_count;
}

char** ProcessArguments() {
  return g_arguments;
}

void SetProcessArguments(int count, char** arguments) {
  g_argument_count = count;
  g_arguments = arguments;
}

uint32_t RequestBodyCap() {
  return g_body_cap.load();
}

void SetRequestBodyCap(uint32_t cap) {
  g_body_cap.store(cap);
}

std::mutex& ProgramSection() {
  return g_program_section;
}

std::mutex& AttributeSection() {
  return g_attribute_section;
}

}  // namespace dv
