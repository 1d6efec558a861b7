// Reading the example blocks out of a Markdown page: fences, info strings, and which
// example each block belongs to.
#include "example_reader.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

namespace dv::docs {
namespace {

// The keys double as the test for an object block: ReadExamples looks a fence's kind up here
// before it calls at(), so at() finds its entry. "sql" is left out because its text goes to a list
// of its own.
const std::map<std::string, std::string> kObjectKinds = {
    {"htd", "template"}, {"dvc", "connector"}, {"dvs", "selector"}, {"prg", "program"}};

struct Fence {
  std::string kind;
  std::map<std::string, std::string> attributes;  // a bare word maps to ""
  std::string text;
  int line = 0;
};

// Splits at runs of white space, so a bare fence gives no words and its kind stays empty. An
// attribute value can hold no blank: the part after the blank becomes a word of its own.
std::vector<std::string> Words(const std::string& info) {
  std::vector<std::string> words;
  std::istringstream in(info);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The fenced blocks of the page, each with the line of its opening fence.
std::vector<Fence> Fences(const std::string& text) {
  std::vector<Fence> fences;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Points at the last element of `fences`. It stays valid because the vector grows only while
  // this is null, so no block can be added while one is open.
  Fence* open = nullptr;
  while (std::getline(in, line)) {
    ++number;
    if (open == nullptr) {
      // With position 0, rfind only tests the start of the line, so an indented fence opens
      // nothing.
      if (line.rfind("```", 0) != 0) continue;
      std::vector<std::string> words = Words(line.substr(3));
      fences.emplace_back();
      open = &fences.back();
      open->line = number;
      for (size_t i = 0; i < words.size(); ++i) {
        if (i == 0) {
          open->kind = words[0];
          continue;
        }
        // The first "=" splits the word: "status=404" maps "status" to "404", and "a=b=c" maps "a"
        // to "b=c". A name given twice keeps its last value.
        size_t equals = words[i].find('=');
        if (equals == std::string::npos) {
          open->attributes[words[i]] = "";
        } else {
          open->attributes[words[i].substr(0, equals)] = words[i].substr(equals + 1);
        }
      }
    } else if (line == "```") {
      // Only a line of exactly three backquotes closes a block. "```sql" within an open block is
      // therefore text, and a block left open runs to the end of the page and is still returned.
      open = nullptr;
    } else {
      open->text += line + "\n";
    }
  }
  return fences;
}

std::string Where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

// Attributes come in name order from the map, and the first unknown one ends the check. A block
// thus gives at most one such fault, and the callers then skip the whole block.
bool OnlyKnownAttributes(const std::string& file, const Fence& fence,
                         const std::vector<std::string>& known, std::vector<std::string>* faults) {
  for (const auto& [name, value] : fence.attributes) {
    bool found = false;
    for (const std::string& k : known) found = found || k == name;
    if (!found) {
      faults->push_back(Where(file, fence.line) + "unknown attribute " + name);
      return false;
    }
  }
  return true;
}

}  // namespace

void ReadExamples(const std::string& file, const std::string& text, std::vector<Example>* examples,
                  std::vector<std::string>* faults) {
  // Examples are appended while reading: the current one is kept by its index.
  size_t current_index = SIZE_MAX;
  // The pointer is looked up anew at each use, since push_back may move the elements. SIZE_MAX
  // means that this call has opened no example yet, even when `examples` already holds those of
  // other pages.
  auto current = [&]() -> Example* {
    return current_index == SIZE_MAX ? nullptr : &(*examples)[current_index];
  };
  // True from a request until its page. While it is true, the current example has at least one
  // exchange, which the page branch relies on when it calls back().
  bool awaiting_page = false;
  for (const Fence& fence : Fences(text)) {
    bool is_object = kObjectKinds.count(fence.kind) != 0;
    if (is_object || fence.kind == "sql") {
      auto name = fence.attributes.find("example");
      // Skipped before awaiting_page is looked at, so such a block may stand between a request and
      // its page.
      if (name == fence.attributes.end()) continue;  // a block shown, not run
      if (!OnlyKnownAttributes(file, fence, {"example", "object"}, faults)) continue;
      // This must come before the current example can change; otherwise a later page would be
      // looked for in an example that may have no exchange.
      if (awaiting_page) {
        faults->push_back(Where(file, fence.line) + "the request before has no page");
        awaiting_page = false;
      }
      // Only the current example is compared, so neighbouring blocks of one name join. Blocks
      // named a, a, b, a give three entries, the last a second "a".
      if (current() == nullptr || current()->name != name->second) {
        examples->push_back(Example{name->second, file, fence.line, {}, {}, {}});
        current_index = examples->size() - 1;
      }
      if (fence.kind == "sql") {
        current()->sql.push_back(fence.text);
        continue;
      }
      auto object = fence.attributes.find("object");
      std::string object_name = object != fence.attributes.end() ? object->second : name->second;
      current()->objects.push_back(
          ExampleObject{object_name, kObjectKinds.at(fence.kind), fence.text, fence.line});
    } else if (fence.kind == "request") {
      if (!OnlyKnownAttributes(file, fence, {}, faults)) continue;
      if (current() == nullptr) {
        faults->push_back(Where(file, fence.line) + "a request before any example");
        continue;
      }
      // The earlier exchange stays in the list with page_line 0; the next page goes to the new
      // one.
      if (awaiting_page) faults->push_back(Where(file, fence.line) + "two requests, no page");
      ExampleExchange exchange;
      exchange.request = fence.text;
      exchange.request_line = fence.line;
      current()->exchanges.push_back(exchange);
      awaiting_page = true;
    } else if (fence.kind == "page") {
      if (!OnlyKnownAttributes(file, fence, {"status", "headers"}, faults)) continue;
      if (!awaiting_page) {
        faults->push_back(Where(file, fence.line) + "a page with no request before it");
        continue;
      }
      ExampleExchange& exchange = current()->exchanges.back();
      exchange.page = fence.text;
      exchange.page_line = fence.line;
      exchange.with_headers = fence.attributes.count("headers") != 0;
      auto status = fence.attributes.find("status");
      // atoi gives 0 for a bare `status` or for text that is no number, the same value as when no
      // status is shown.
      if (status != fence.attributes.end()) exchange.status = std::atoi(status->second.c_str());
      awaiting_page = false;
    }
  }
  // The loop notices a missing page only when a later block arrives, so a request at the end is
  // caught here.
  if (awaiting_page) faults->push_back(file + ": the last request has no page");
}

}  // namespace dv::docs
