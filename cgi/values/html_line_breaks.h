// Line breaks to HTML: the "nl2br" display option of texts, which writes "<br>" for each line
// break unless the line already ends with a paragraph or break tag.
#pragma once

#include <string>
#include <string_view>

namespace dv {

// The text with every line break (CR LF or a lone LF; a lone CR is an ordinary character)
// removed and "<br>" written in its place, unless the character before the break is ">" and,
// going back over white space (bytes 9 to 13 and blank) from the character before that ">",
// the first other character is "p"/"P" preceded by white space or "<", or "r"/"R" preceded by
// "b"/"B" preceded by white space or "<". Only characters of the text count: nothing before
// its start is white space or "<". The result is sized in a first pass.
std::string LineBreaksToHtml(std::string_view text);

}  // namespace dv
