// The stored definition header: 46 characters in front of every stored WWW object text.
//
//   <!--DVH1 c=YYYYMMDDhhmmss m=YYYYMMDDhhmmss-->LF
//
// "DVH1" names the layout, c= is the local time the object was first stored, m= the time
// of the last store. It is an HTML comment, so that a text served with its header by
// mistake shows nothing of it.
#pragma once

#include <string>
#include <string_view>

namespace dv::kernel {

constexpr size_t kHeaderLength = 46;

// True when `text` begins with a header of this layout.
bool IsDefinitionHeader(std::string_view text);

// A header with creation time `created` (14 digits) and change time `changed`.
std::string MakeDefinitionHeader(std::string_view created, std::string_view changed);

// The creation stamp of a header (14 digits); empty when `header` is none.
std::string HeaderCreated(std::string_view header);

// The local time now as 14 digits YYYYMMDDhhmmss.
std::string NowStamp();

}  // namespace dv::kernel
