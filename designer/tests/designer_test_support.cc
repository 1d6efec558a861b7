// The test doubles of the designer's seams.
#include "designer_test_support.h"

#include <cstdlib>
#include <cstring>

#include "common/letters.h"
#include "designer/connector.h"
#include "designer/process_heap.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dvtest {

ScratchRoot::ScratchRoot(const std::string& name) {
  static int counter = 0;
  const char* base = std::getenv("DV_TEST_TMPDIR");
#if defined(_WIN32)
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string scratch = base != nullptr ? base : temp;
  tag_ = "t" + std::to_string(GetCurrentProcessId()) + "n" + std::to_string(counter++);
  path_ = scratch + "\\" + name + "." + tag_;
  CreateDirectoryA(path_.c_str(), nullptr);
  _putenv_s("DORVANE_ROOT", path_.c_str());
#else
  std::string scratch = base != nullptr ? base : "/tmp";
  tag_ = "t" + std::to_string(getpid()) + "n" + std::to_string(counter++);
  path_ = scratch + "/" + name + "." + tag_;
  std::system(("rm -rf '" + path_ + "' && mkdir -p '" + path_ + "'").c_str());
  setenv("DORVANE_ROOT", path_.c_str(), 1);
#endif
}

ScratchRoot::~ScratchRoot() {
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", "");
#else
  unsetenv("DORVANE_ROOT");
#endif
}

std::string TakeText(char* text) {
  if (text == nullptr) return "<null>";
  std::string copy(text);
  dv::ProcessHeapFree(text);
  return copy;
}

std::vector<std::string> TakeList(char* list) {
  if (list == nullptr) return {"<null>"};
  std::vector<std::string> names;
  dv::ForEachListedName(list, [&](std::string_view name) { names.emplace_back(name); });
  dv::ProcessHeapFree(list);
  return names;
}

std::string DoubleNul(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list.push_back('\0');
  }
  list.push_back('\0');
  return list;
}

int RecordingPresentation::ShowMessage(void*, const char* text, const char* caption,
                                       dv::MessageIcon) {
  messages.push_back(std::string(caption) + ": " + text);
  return 1;
}

int RecordingPresentation::IsValidObjectName(const char* name) {
  for (const std::string& invalid : invalid_names) {
    if (invalid == name) return 0;
  }
  return name != nullptr && *name != '\0';
}

int RecordingPresentation::AskObjectName(void*, const char*, std::string* name) {
  if (name_answers.empty() || name_answers.front().empty()) return 0;
  *name = name_answers.front();
  name_answers.erase(name_answers.begin());
  return 1;
}

int RecordingPresentation::AskNameAndCreateObject(void*, void*, int, const char*, DvNumber*,
                                                  std::string*) {
  messages.push_back("prompt: create");
  return 0;
}

void RecordingPresentation::ShowErrorById(void*, int id) {
  messages.push_back("message " + std::to_string(id));
}

void RecordingPresentation::ShowLastKernelError(void*) {
  messages.push_back("kernel error");
}

void RecordingPresentation::NotifyObjectCreated(void*, int, const char* name, DvNumber) {
  notifications.push_back(std::string("created ") + name);
}

void RecordingPresentation::NotifyObjectChanged(void*, DvNumber number, int) {
  notifications.push_back("changed " + std::to_string(number));
}

int RecordingPresentation::OpenProject(void*, const char* project) {
  if (projects.count(project) == 0) return 0;
  open_project = project;
  return 1;
}

int RecordingPresentation::EnumProjectNames(void*, dv::ProjectNameCallback callback,
                                            void* context) {
  for (const std::string& name : projects[open_project]) {
    if (callback(name.c_str(), context) == 0) break;
  }
  return 1;
}

int RecordingPresentation::CompileProgram(const char* project) {
  return projects.count(project) != 0 ? 1 : 0;
}

int RecordingPresentation::GetProgramVariableInfo(void*, const char* name, int* size) {
  if (size != nullptr) *size = 4;
  auto found = variable_kinds.find(name);
  return found != variable_kinds.end() ? found->second : 0;
}

int ScriptedWindows::ShowDesigner(dv::Connector&, void*, int, int) {
  calls.push_back("designer");
  if (designer_codes.empty()) return dv::kWindowCancel;
  int code = designer_codes.front();
  designer_codes.erase(designer_codes.begin());
  return code;
}

int ScriptedWindows::ShowConnectorTextDialog(dv::Connector& connector, void*, int, int) {
  calls.push_back("text");
  if (!text_edits.empty()) {
    connector.connector_text() = text_edits.front();
    text_edits.erase(text_edits.begin());
  }
  if (text_codes.empty()) return dv::kWindowCancel;
  int code = text_codes.front();
  text_codes.erase(text_codes.begin());
  return code;
}

int ScriptedWindows::ShowSampleValuesDialog(void*, dv::Connector&, dv::SampleValueArray& values) {
  ++sample_dialogs;
  for (int i = 0; i < values.Count(); ++i) {
    dv::SampleValue* value = values.At(i);
    auto answer = sample_answers.find(*value->name);
    if (answer == sample_answers.end()) return dv::kWindowCancel;
    value->value = answer->second;
  }
  return dv::kWindowOk;
}

int ScriptedWindows::AskNewObjectKind(void*, dv::NewObjectChoice* choice) {
  calls.push_back("new object");
  return 0;
}

int FakeCursors::CursorOpen(void*, const char* sql, DvNumber* cursor) {
  opened.push_back(sql);
  auto found = statements.find(sql);
  if (found == statements.end()) return 1;
  cursors_.push_back(&found->second);
  *cursor = static_cast<DvNumber>(cursors_.size() - 1);
  ++open_cursors;
  return 0;
}

int FakeCursors::CursorClose(void*, DvNumber) {
  --open_cursors;
  return 0;
}

int FakeCursors::RecordCountGet(void*, DvNumber cursor, uint32_t* count) {
  *count = static_cast<uint32_t>(cursors_[cursor]->rows.size());
  return 0;
}

int FakeCursors::AttributesEnumerate(void*, DvNumber cursor, dv::AttributeNameCallback callback,
                                     void* context) {
  for (const auto& column : cursors_[cursor]->columns) {
    if (callback(column.first.c_str(), context) == 0) break;
  }
  return 1;
}

int FakeCursors::AttributeInfoGet(void*, DvNumber cursor, const char* name, int* type) {
  for (const auto& column : cursors_[cursor]->columns) {
    if (dv::EqualNoCase(column.first, name)) {
      *type = column.second;
      return 1;
    }
  }
  return 0;
}

int FakeCursors::AttributeReadName(void*, DvNumber cursor, uint32_t record, int, char* buffer) {
  const std::string& row = cursors_[cursor]->rows[record];
  std::strncpy(buffer, row.c_str(), 31);
  buffer[31] = '\0';
  return 0;
}

}  // namespace dvtest
