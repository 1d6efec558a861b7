// The command line of DVOLE417: COM starts it with the embedding switch ("-Embedding");
// an "&" token only chooses the status text shown while the server starts.
#pragma once

#include <string>
#include <string_view>

namespace dv::ole {

struct CommandLine {
  bool embedding = false;   // the switch was found: the program runs
  bool has_ampersand = false;
  std::string ampersand;    // the text after the "&" of the last such token
};

// Reads the text after the program name. A first word that begins with none of "&", "-",
// "/" is a program name and is skipped; the rest splits at blanks, tabs, commas,
// semicolons, CR and LF. Any token whose text after its first character is "EMBEDDING"
// (any case) is the switch.
CommandLine ParseCommandLine(std::string_view text);

// The status string shown while the server starts: "Looking for database servers..."
// when the "&" text begins with "*", else "Starting the database server...".
int StartupStatusString(const CommandLine& line);

}  // namespace dv::ole
