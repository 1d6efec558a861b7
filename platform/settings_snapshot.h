// The settings files of the Linux stand-ins (profile files, the registry store) as a
// process reads them: afresh at every read, or once per process when the program asks.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// With `keep`, each settings file is read once by this process and its text kept; later
// reads answer the kept text, and a write through this process forgets it, so that the
// next read sees the written file. Edits by other processes are seen by the next process.
// dvcgi, one process per request, turns this on: a request reads each source once.
// Without it (the default, and what tools see) every read reads the file; turning it off
// forgets every kept text.
void KeepSettingsReads(bool keep);

// Reads the settings file at `path` (at most `max_size` bytes) into `text`: true when it
// was read; false when it is missing (`*missing` true) or unreadable or too large
// (`*missing` false). Safe to call from several threads.
bool ReadSettingsFile(const std::string& path, size_t max_size, std::string* text, bool* missing);

// Forgets what was kept of the file at `path` (after this process wrote it).
void ForgetSettingsFile(const std::string& path);

// A number that changes whenever a kept text may have changed (a file forgotten, keeping
// turned on or off), and 0 while nothing is kept: a reader that keeps what it parsed from
// a kept text may use it again while the number is the same and not 0.
unsigned long SettingsGeneration();

}  // namespace platform
