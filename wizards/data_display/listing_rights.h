// The read rights that the role "Web_user" needs on a listing's source: on a table, and on
// every table that a query reads, through the queries it reads.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "outside/dvkernel/dvkernel.h"
#include "wizards/data_entry/dialog_answer.h"

namespace dv {

inline constexpr const char kWebUserRole[] = "Web_user";
// Queries nest at most this deep below the source; deeper ones go the way of a query the
// kernel cannot analyse.
inline constexpr int kMaxQueryDepth = 16;
inline constexpr const char kWizardWarningCaption[] = "Průvodce - varování";

class ListingRights {
 public:
  // `connection` (the owner's) is borrowed; `role` is the role's number.
  ListingRights(void* connection, DvNumber role) : connection_(connection), role_(role) {}

  // Reading the table as an object and its records: the read bit of every column added.
  [[nodiscard]] bool GrantReadOnObject(DvNumber table);
  // The table of that name.
  [[nodiscard]] bool GrantTableRead(const std::string& name);
  // The query of that name and what it reads.
  [[nodiscard]] bool GrantQueryRead(const std::string& name);
  // Every table under the query, each query visited once. A query that the kernel cannot
  // analyse, or one nested deeper than kMaxQueryDepth, adds a warning and succeeds.
  [[nodiscard]] bool GrantReadUnderQuery(DvNumber query, int depth = 0);

  // The warnings to show (caption kWizardWarningCaption, warning icon), in order.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  bool AddReadRights(DvNumber table, DvNumber record);
  void WarnTooComplex(const std::string& query_name);

  void* connection_;
  DvNumber role_;
  std::set<DvNumber> visited_;
  std::vector<std::string> warnings_;
};

// Generation's rights step: finds the role and grants the source's rights; the failure
// "Nelze nastavit práva k tabulce ...!" or "... k dotazu ...!". Warnings go to *warnings.
DialogAnswer GrantListingSource(void* connection, const std::string& source_name,
                                bool query_source, std::vector<std::string>* warnings);

}  // namespace dv
