// EmailAnswers: what the e-mail registration wizard asks for: the table that receives the
// registrations, its e-mail, IP address and date columns, and the page shown after a
// successful registration; and their parameter stream.
#pragma once

#include <string>

#include "wizards/framework/saved_configuration.h"

namespace dv {

// The wizard's kind and the version of the stream layout it writes.
inline constexpr int kEmailWizardKind = 2;
inline constexpr int kEmailStreamVersion = 1;
// Table and column names hold at most this many bytes.
inline constexpr size_t kEmailNameMax = 31;

struct EmailAnswers {
  std::string table;
  std::string email_column;
  std::string ip_column;    // empty: no IP address is stored
  std::string date_column;  // empty: no time is stored
  std::string success_url;  // empty: none chosen yet
  bool new_table = false;   // the wizard creates the table (never kept in the stream)

  void Reset() { *this = EmailAnswers(); }

  // Appends the five strings and marks the entry with the wizard's kind and version.
  // False when the entry's stream had failed already.
  bool Save(SavedConfiguration& entry) const;
  // Resets, then reads the five strings (names cut to kEmailNameMax). False for an entry
  // of a newer layout (the caller tells the user) or a short one.
  bool Load(SavedConfiguration& entry);
};

}  // namespace dv
