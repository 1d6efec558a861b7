// Running generated scripts under node.
#include "wizards/form_script/testing/node_script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace dv::testing_support {

bool RunNodeScript(const std::string& node, const std::string& program, const std::string& tag,
                   std::string* output) {
  const char* scratch = std::getenv("DV_TEST_TMPDIR");
  std::string path = std::string(scratch != nullptr ? scratch : "/tmp") + "/" + tag + "." +
                     std::to_string(getpid()) + ".js";
  {
    std::ofstream script(path, std::ios::binary);
    script << program;
  }
  std::string command = "TZ=Europe/Prague '" + node + "' '" + path + "' 2>&1";
  output->clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char chunk[4096];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof(chunk), pipe)) > 0) output->append(chunk, got);
  int status = pclose(pipe);
  std::remove(path.c_str());
  return status == 0;
}

}  // namespace dv::testing_support
