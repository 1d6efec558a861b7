// The data display wizard's generation.
#include "wizards/data_display/listing_generation.h"

#include "designer/www_object_store.h"
#include "outside/dvkernel/dvkernel.h"
#include "wizards/data_display/listing_rights.h"
#include "wizards/data_display/listing_writer.h"

namespace dv {

DialogAnswer GenerateListing(void* connection, const OutputSettings& settings,
                             const std::string& object_name, const std::string& client_url,
                             GeneratedListing* result) {
  ListingAnswers answers;
  answers.source_name = settings.source_name;
  answers.query_source = settings.source_kind != kSourceTable;
  answers.paging = settings.paging;
  answers.columns = settings.display;
  answers.white_background = settings.white_background != 0;
  answers.object_name = object_name;
  answers.client_url = client_url;
  if (answers.query_source) {
    DvNumber query = DV_NO_NUMBER;
    if (ObjectFind(connection, settings.source_name.c_str(), kDvCategoryQuery, &query) != 0) {
      return DialogAnswer::Error("Dotaz " + settings.source_name + " neexistuje!", 0);
    }
    std::string name;
    if (ReadWwwObjectDefinition(connection, query, &answers.query_text, &name) != 1) {
      return DialogAnswer::Error(
          "Nelze přečíst zdrojový text dotazu " + settings.source_name + " z databáze!", 0);
    }
  }
  *result = GeneratedListing();
  ListingWriter writer(answers);
  writer.WriteLink(result->html);
  DialogAnswer written = writer.WriteTemplate(result->text);
  if (!written.ok) return written;
  return GrantListingSource(connection, settings.source_name, answers.query_source,
                            &result->warnings);
}

}  // namespace dv
