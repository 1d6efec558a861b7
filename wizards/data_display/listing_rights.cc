// The role's read rights on a listing's source.
#include "wizards/data_display/listing_rights.h"

#include <cstring>

#include "designer/www_object_store.h"

namespace dv {
namespace {

constexpr uint8_t kReadAllColumns = 0x55;
constexpr size_t kDefinitionHeaderLength = 46;

// The definition without its stored header.
std::string WithoutHeader(const std::string& text) {
  if (DefinitionHeaderTest(text.c_str(), nullptr, 0) == 1 && text.size() >= kDefinitionHeaderLength) {
    return text.substr(kDefinitionHeaderLength);
  }
  return text;
}

}  // namespace

bool ListingRights::AddReadRights(DvNumber table, DvNumber record) {
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  if (PrivilegeAccess(connection_, role_, kDvCategoryRole, table, record, DV_ACCESS_READ,
                      rights) != 0) {
    return false;
  }
  for (int i = 1; i < DV_RIGHTS_RECORD; ++i) rights[i] |= kReadAllColumns;
  return PrivilegeAccess(connection_, role_, kDvCategoryRole, table, record, DV_ACCESS_WRITE,
                         rights) == 0;
}

bool ListingRights::GrantReadOnObject(DvNumber table) {
  return AddReadRights(0, table) && AddReadRights(table, DV_RIGHTS_ALL_RECORDS);
}

bool ListingRights::GrantTableRead(const std::string& name) {
  DvNumber table = DV_NO_NUMBER;
  if (ObjectFind(connection_, name.c_str(), kDvCategoryTable, &table) != 0) return false;
  return GrantReadOnObject(table);
}

bool ListingRights::GrantQueryRead(const std::string& name) {
  DvNumber query = DV_NO_NUMBER;
  if (ObjectFind(connection_, name.c_str(), kDvCategoryQuery, &query) != 0) return false;
  return GrantReadUnderQuery(query, 0);
}

void ListingRights::WarnTooComplex(const std::string& query_name) {
  warnings_.push_back(
      std::string("Nelze nastavit práva roli ") + kWebUserRole +
      " číst záznamy z tabulek, do kterých vede dotaz " + query_name +
      ", protože nelze provést analýzu tohoto dotazu, je příliš složitý.\nPřidělte práva roli "
      "ručně, jinak vytvářený WWW objekt nebude správně fungovat.\nPrůvodce nyní bez ohledu na "
      "tuto chybu dokončí svou činnost a vygeneruje požadovaný WWW objekt.");
}

bool ListingRights::GrantReadUnderQuery(DvNumber query, int depth) {
  // A query read twice (or reading itself) has had its tables granted already.
  if (!visited_.insert(query).second) return true;
  std::string text, name;
  if (ReadWwwObjectDefinition(connection_, query, &text, &name) != 1) return false;
  if (depth > kMaxQueryDepth) {
    WarnTooComplex(name);
    return true;
  }
  DvNumber numbers[DV_QUERY_SOURCES_MAX];
  uint8_t kinds[DV_QUERY_SOURCES_MAX];
  int count = QuerySourcesList(connection_, WithoutHeader(text).c_str(), numbers, kinds);
  if (count < 0 || count > DV_QUERY_SOURCES_MAX) {
    WarnTooComplex(name);
    return true;
  }
  for (int i = 0; i < count; ++i) {
    bool granted = kinds[i] != 0 ? GrantReadUnderQuery(numbers[i], depth + 1)
                                 : GrantReadOnObject(numbers[i]);
    if (!granted) return false;
  }
  return true;
}

DialogAnswer GrantListingSource(void* connection, const std::string& source_name,
                                bool query_source, std::vector<std::string>* warnings) {
  DvNumber role = DV_NO_NUMBER;
  bool granted = false;
  ListingRights rights(connection, role);
  if (ObjectFind(connection, kWebUserRole, kDvCategoryRole, &role) == 0) {
    rights = ListingRights(connection, role);
    granted = query_source ? rights.GrantQueryRead(source_name) : rights.GrantTableRead(source_name);
  }
  *warnings = rights.warnings();
  if (granted) return DialogAnswer::Ok();
  return DialogAnswer::Error(std::string("Nelze nastavit práva k ") +
                                 (query_source ? "dotazu " : "tabulce ") + source_name + "!",
                             0);
}

}  // namespace dv
