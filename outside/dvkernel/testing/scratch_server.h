// ScratchServer: a server of one test's own: a private settings root (DORVANE_ROOT) in the
// test's scratch folder, the server's database file in it, and its registration.
#pragma once

#include <string>

#include "dvkernel.h"

namespace dv::scratch {

// The platform's form of an absolute path: under Wine "/x/y" is "Z:\x\y".
std::string NativePath(const std::string& path);

// The folder for the running test's files: DV_TEST_TMPDIR, else the system's temporary
// folder.
std::string ScratchBase();

// "<suite>.<test>" of the running GoogleTest test, "/" and "\" replaced by "_" so that a
// parameterised test gets one folder, never nested ones.
std::string CurrentTestFolderName();

// A name that no other test of this run or of an earlier one uses: `prefix`, the process
// number, a counter and a random part (Wine gives the processes of two runs the same
// numbers).
std::string UniqueName(const std::string& prefix);

// Points DORVANE_ROOT at `root` for this process and the programs it starts.
void SetDorvaneRoot(const std::string& root);

// Creates `path` as an empty folder (an old one is emptied first). False on failure.
bool MakeEmptyFolder(const std::string& path);

// Prepares the connection block `block` (of DV_CONNECTION_BLOCK_SIZE bytes),
// connects it to `server`, logs in as the owner and selects `application`, created first
// when it does not exist. "" on success, else what failed.
std::string ConnectAsOwner(void* block, const std::string& server, const char* application);

// Creates object `name` of `category` in the selected application and stores `text` as
// its definition, behind a fresh 46-character definition header when `with_header` is set
// (WWW objects), NUL-terminated. DV_NO_NUMBER when the kernel refuses.
DvNumber StoreObject(void* block, const char* name, int category, const std::string& text,
                     bool with_header);

// Owns the registration of its server: the destructor (or Remove) deletes the server's
// registry key, and under Wine also its files, since scratch folders outlive the run there.
// Connections are the caller's: disconnect them before the server is removed.
class ScratchServer {
 public:
  ScratchServer() = default;
  ~ScratchServer() { Remove(); }
  ScratchServer(const ScratchServer&) = delete;
  ScratchServer& operator=(const ScratchServer&) = delete;

  // Makes the root "<scratch>/<folder>" (the running test's folder name when `folder` is
  // empty) empty, points DORVANE_ROOT at it and picks a server name beginning with
  // `prefix`, without creating the server (for tools that create it themselves).
  // "" on success, else what failed.
  std::string Prepare(const std::string& prefix, const std::string& folder = "");
  // Prepare, then ServerCreate of the server with its database file in the root.
  std::string Create(const std::string& prefix, const std::string& folder = "");
  // Deletes the registration (and the files under Wine). Safe to call twice.
  void Remove();

  const std::string& root() const { return root_; }
  const std::string& server() const { return server_; }
  // The database file.
  const std::string& path() const { return path_; }
  // A path inside the root, in the platform's form.
  std::string PathIn(const std::string& name) const;

 private:
  std::string root_;
  std::string server_;
  std::string path_;
};

}  // namespace dv::scratch
