// Projects: compiling a program object's source, running texts against its globals, and
// the process's current project.
#include "project.h"

#include "common/letters.h"
#include "dvkernel.h"
#include "program_errors.h"
#include "program_interpreter.h"
#include "program_parser.h"

namespace dv::prezen {
namespace {

std::unique_ptr<Project> g_current;

}  // namespace

int Project::Compile(const std::string& name, const std::string& source, void* connection,
                     std::string* error) {
  name_ = name;
  source_ = source;
  connection_ = connection;
  tree_ = ProgramTree();
  values_.clear();
  encoded_.clear();
  int result = ParseProgram(source, &tree_, error);
  if (result != kRunOk) return result;
  Interpreter run(tree_, &values_, connection);
  result = run.InitializeGlobals();
  if (result != kRunOk) *error = run.error();
  return result;
}

int Project::RunText(const std::string& text, void* connection, std::string* error) {
  encoded_.clear();
  Block block;
  int result = ParseRunText(text, tree_, &block, error);
  if (result != kRunOk) return result;
  Interpreter run(tree_, &values_, connection);
  result = run.Run(block);
  if (result != kRunOk) *error = run.error();
  return result;
}

int Project::Find(const std::string& name) const {
  return FindGlobal(tree_, name);
}

const std::vector<uint8_t>& Project::Encoded(int global) {
  auto found = encoded_.find(global);
  if (found != encoded_.end()) return found->second;
  const GlobalDecl& decl = tree_.globals[global];
  return encoded_[global] = EncodeForKernel(values_[global], decl.kind, decl.width);
}

Project* CurrentProject() {
  return g_current.get();
}

int OpenCurrent(void* connection, const std::string& name, std::string* error) {
  std::unique_ptr<Project> previous = std::move(g_current);
  if (name.empty() || connection == nullptr) {
    *error = "no program named";
    return 0;
  }
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(connection, name.c_str(), kDvCategoryProgram, &number) != 0) {
    *error = "the program " + name + " does not exist";
    return 0;
  }
  char* text = DefinitionLoad(connection, number, kDvCategoryProgram);
  if (text == nullptr) {
    *error = "the program " + name + " cannot be read";
    return 0;
  }
  // A definition stored with the kernel's header keeps its source after it.
  const char* source =
      DefinitionHeaderTest(text, nullptr, 0) ? text + DV_DEFINITION_HEADER_LENGTH : text;
  if (previous && previous->connection() == connection && EqualNoCase(previous->name(), name) &&
      previous->source() == source) {
    KernelFree(text);
    g_current = std::move(previous);
    return 1;
  }
  previous.reset();
  auto project = std::make_unique<Project>();
  int result = project->Compile(name, source, connection, error);
  KernelFree(text);
  if (result != kRunOk) return 0;
  g_current = std::move(project);
  return 1;
}

}  // namespace dv::prezen
