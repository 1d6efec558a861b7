// The registry store's tree and its text form: a strict line reader that names the line
// and the fault of a malformed store, and the canonical writer.
#include "platform/registry_store.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/name_fold.h"
#include "platform/platform_limits.h"
#include "platform/registry_path.h"
#include "platform/utf8_scan.h"

namespace platform {
namespace {

constexpr const char kHeaderComment[] = "# Dorvane registry store (see platform/README.md)\n";
constexpr const char kFormatDirective[] = "registry";
constexpr int kFormatVersion = 1;

struct RootName {
  const char* word;
  RegistryRoot root;
};
// The first spelling of each root is the one the writer uses.
constexpr RootName kRootNames[] = {
    {"HKLM", RegistryRoot::kLocalMachine},
    {"HKCU", RegistryRoot::kCurrentUser},
    {"HKEY_LOCAL_MACHINE", RegistryRoot::kLocalMachine},
    {"HKEY_CURRENT_USER", RegistryRoot::kCurrentUser},
};

struct TypeName {
  const char* word;
  RegistryValueType type;
};
constexpr TypeName kTypeNames[] = {
    {"string", RegistryValueType::kString},
    {"dword", RegistryValueType::kDword},
    {"binary", RegistryValueType::kBinary},
};

const char* WordOfRoot(RegistryRoot root) {
  for (const RootName& name : kRootNames)
    if (name.root == root) return name.word;
  return "?";
}

const char* WordOfType(RegistryValueType type) {
  for (const TypeName& name : kTypeNames)
    if (name.type == type) return name.word;
  return "?";
}

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// --- Writing -------------------------------------------------------------------------

// The escapes the writer uses for bytes that are not written as they are.
struct Escape {
  char byte;
  const char* text;
};
constexpr Escape kEscapes[] = {
    {'\\', "\\\\"}, {'"', "\\\""}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}};

// A quoted string: printable ASCII and valid UTF-8 as they are, the rest escaped.
void AppendQuoted(std::string_view text, std::string* out) {
  out->push_back('"');
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = at;
    char32_t c;
    const bool valid = NextUtf8(text, &at, &c);
    const unsigned char byte = static_cast<unsigned char>(text[start]);
    const Escape* escape = nullptr;
    for (const Escape& e : kEscapes)
      if (e.byte == text[start]) escape = &e;
    if (escape != nullptr) {
      out->append(escape->text);
    } else if (!valid || IsControl(byte)) {
      out->append("\\x");
      out->push_back(kHexDigits[byte >> 4]);
      out->push_back(kHexDigits[byte & 15]);
    } else {
      out->append(text.substr(start, at - start));
    }
  }
  out->push_back('"');
}

void AppendValue(const RegistryValue& value, std::string* out) {
  out->append("  ");
  out->append(WordOfType(value.type));
  out->push_back(' ');
  AppendQuoted(value.name, out);
  out->push_back(' ');
  switch (value.type) {
    case RegistryValueType::kString:
      AppendQuoted(value.data, out);
      break;
    case RegistryValueType::kDword:
      out->append(std::to_string(value.number));
      break;
    default:
      if (value.data.empty()) out->push_back('-');
      for (char c : value.data) {
        const unsigned char byte = static_cast<unsigned char>(c);
        out->push_back(kHexDigits[byte >> 4]);
        out->push_back(kHexDigits[byte & 15]);
      }
      break;
  }
  out->push_back('\n');
}

void AppendKey(const RegistryNode& node, const char* root, std::vector<std::string_view>* path,
               std::string* out) {
  // A root is written only when it holds values; every other key is written, so that
  // empty keys persist.
  if (!path->empty() || !node.values().empty()) {
    out->append("key ");
    out->append(root);
    for (std::string_view name : *path) {
      out->push_back(' ');
      AppendQuoted(name, out);
    }
    out->push_back('\n');
    for (const RegistryValue& value : node.values()) AppendValue(value, out);
  }
  for (const auto& subkey : node.subkeys()) {
    path->push_back(subkey->name());
    AppendKey(*subkey, root, path, out);
    path->pop_back();
  }
}

// --- Reading -------------------------------------------------------------------------

struct Token {
  bool quoted = false;
  std::string text;
};

// Splits one line into tokens: bare words and quoted strings with their escapes decoded.
bool Tokenize(std::string_view line, std::vector<Token>* tokens, std::string* error) {
  size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ' || c == '\t') {
      ++at;
      continue;
    }
    Token token;
    if (c != '"') {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
        if (line[at] == '"' || IsControl(static_cast<unsigned char>(line[at]))) {
          *error = "unexpected character in a word";
          return false;
        }
        token.text.push_back(line[at++]);
      }
      tokens->push_back(std::move(token));
      continue;
    }
    token.quoted = true;
    ++at;
    for (;;) {
      if (at >= line.size()) {
        *error = "unterminated quoted string";
        return false;
      }
      const char q = line[at++];
      if (q == '"') break;
      if (IsControl(static_cast<unsigned char>(q))) {
        *error = "control character in a quoted string (write it as \\xHH)";
        return false;
      }
      if (q != '\\') {
        token.text.push_back(q);
        continue;
      }
      if (at >= line.size()) {
        *error = "unterminated quoted string";
        return false;
      }
      const char e = line[at++];
      if (e == 'x') {
        const int high = at < line.size() ? HexValue(line[at]) : -1;
        const int low = at + 1 < line.size() ? HexValue(line[at + 1]) : -1;
        if (high < 0 || low < 0) {
          *error = "\\x needs two hex digits";
          return false;
        }
        token.text.push_back(static_cast<char>(high * 16 + low));
        at += 2;
        continue;
      }
      const Escape* escape = nullptr;
      for (const Escape& known : kEscapes)
        if (known.text[1] == e) escape = &known;
      if (escape == nullptr) {
        *error = std::string("unknown escape \\") + e;
        return false;
      }
      token.text.push_back(escape->byte);
    }
    if (at < line.size() && line[at] != ' ' && line[at] != '\t') {
      *error = "a quoted string must be followed by a blank";
      return false;
    }
    tokens->push_back(std::move(token));
  }
  return true;
}

bool ParseRoot(const Token& token, RegistryRoot* root) {
  if (token.quoted) return false;
  for (const RootName& name : kRootNames) {
    if (token.text == name.word) {
      *root = name.root;
      return true;
    }
  }
  return false;
}

bool ParseData(const Token& token, RegistryValue* value, std::string* error) {
  switch (value->type) {
    case RegistryValueType::kString:
      if (!token.quoted) {
        *error = "a string value must be quoted";
        return false;
      }
      value->data = token.text;
      return true;
    case RegistryValueType::kDword: {
      const char* begin = token.text.data();
      const char* end = begin + token.text.size();
      auto [stop, problem] = std::from_chars(begin, end, value->number);
      if (token.quoted || token.text.empty() || problem != std::errc() || stop != end) {
        *error = "a dword value must be a decimal number from 0 to 4294967295";
        return false;
      }
      return true;
    }
    default:
      if (token.quoted || token.text.empty() || (token.text != "-" && token.text.size() % 2 != 0)) {
        *error = "a binary value must be pairs of hex digits, or - when empty";
        return false;
      }
      if (token.text == "-") return true;
      for (size_t i = 0; i < token.text.size(); i += 2) {
        const int high = HexValue(token.text[i]);
        const int low = HexValue(token.text[i + 1]);
        if (high < 0 || low < 0) {
          *error = "a binary value must be pairs of hex digits, or - when empty";
          return false;
        }
        value->data.push_back(static_cast<char>(high * 16 + low));
      }
      return true;
  }
}

}  // namespace

// --- RegistryNode --------------------------------------------------------------------

RegistryNode::RegistryNode(std::string name) : name_(std::move(name)), folded_(FoldName(name_)) {}

// Each look-up folds the name once: a folded copy costs more than the search.
size_t RegistryNode::LowerBound(const std::u16string& folded) const {
  auto it = std::lower_bound(subkeys_.begin(), subkeys_.end(), folded,
                             [](const std::unique_ptr<RegistryNode>& node,
                                const std::u16string& key) { return node->folded_ < key; });
  return static_cast<size_t>(it - subkeys_.begin());
}

RegistryNode* RegistryNode::FindFolded(const std::u16string& folded) const {
  const size_t at = LowerBound(folded);
  return at < subkeys_.size() && subkeys_[at]->folded_ == folded ? subkeys_[at].get() : nullptr;
}

RegistryNode* RegistryNode::FindSubkey(std::string_view name) const {
  return FindFolded(FoldName(name));
}

RegistryNode* RegistryNode::AddSubkey(std::string_view name) {
  const std::u16string folded = FoldName(name);
  const size_t at = LowerBound(folded);
  if (at < subkeys_.size() && subkeys_[at]->folded_ == folded) return subkeys_[at].get();
  auto node = std::make_unique<RegistryNode>(std::string(name));
  RegistryNode* added = node.get();
  subkeys_.insert(subkeys_.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
  return added;
}

bool RegistryNode::RemoveSubkey(std::string_view name) {
  const std::u16string folded = FoldName(name);
  const size_t at = LowerBound(folded);
  if (at >= subkeys_.size() || subkeys_[at]->folded_ != folded) return false;
  subkeys_.erase(subkeys_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

const RegistryValue* RegistryNode::FindValue(std::string_view name) const {
  for (const RegistryValue& value : values_)
    if (SameName(value.name, name)) return &value;
  return nullptr;
}

void RegistryNode::SetValue(RegistryValue value) {
  for (RegistryValue& existing : values_) {
    if (SameName(existing.name, value.name)) {
      existing.type = value.type;
      existing.data = std::move(value.data);
      existing.number = value.number;
      return;
    }
  }
  values_.push_back(std::move(value));
}

void RegistryNode::Clear() {
  values_.clear();
  subkeys_.clear();
}

bool RegistryNode::RemoveValue(std::string_view name) {
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (SameName(it->name, name)) {
      values_.erase(it);
      return true;
    }
  }
  return false;
}

// --- RegistryStore -------------------------------------------------------------------

void RegistryStore::Clear() {
  for (RegistryNode& root : roots_) root.Clear();
}

RegistryNode* RegistryStore::FindKey(RegistryRoot root, const std::vector<std::string>& names) {
  RegistryNode* node = &Root(root);
  for (const std::string& name : names) {
    node = node->FindSubkey(name);
    if (node == nullptr) return nullptr;
  }
  return node;
}

RegistryNode* RegistryStore::CreateKey(RegistryRoot root, const std::vector<std::string>& names) {
  RegistryNode* node = &Root(root);
  for (const std::string& name : names) node = node->AddSubkey(name);
  return node;
}

bool RegistryStore::Parse(std::string_view text, std::string* error) {
  Clear();
  if (text.size() > kRegistryStoreSizeMax) {
    *error = "the store is larger than " + std::to_string(kRegistryStoreSizeMax) + " bytes";
    return false;
  }
  bool seen_header = false;
  RegistryNode* current = nullptr;
  std::set<const RegistryNode*> declared;
  size_t line_number = 0;
  size_t start = 0;
  std::string problem;
  while (start < text.size() && problem.empty()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;

    std::vector<Token> tokens;
    if (!Tokenize(line, &tokens, &problem)) break;
    const Token& directive = tokens[0];
    if (directive.quoted) {
      problem = "a line must start with a word";
      break;
    }
    if (!seen_header) {
      if (directive.text != kFormatDirective || tokens.size() != 2) {
        problem = "the store must start with \"registry 1\"";
      } else if (tokens[1].text != std::to_string(kFormatVersion)) {
        problem = "unsupported store format version " + tokens[1].text;
      }
      seen_header = true;
      continue;
    }
    if (directive.text == "key") {
      RegistryRoot root;
      if (tokens.size() < 2 || !ParseRoot(tokens[1], &root)) {
        problem = "a key line needs a root (HKLM or HKCU)";
        break;
      }
      if (tokens.size() - 2 > kRegistryDepthMax) {
        problem = "the key is nested deeper than " + std::to_string(kRegistryDepthMax);
        break;
      }
      RegistryNode* node = &Root(root);
      for (size_t i = 2; i < tokens.size() && problem.empty(); ++i) {
        if (!tokens[i].quoted || !IsRegistryKeyName(tokens[i].text)) {
          problem = "a key name must be quoted, not empty, without a backslash and at most " +
                    std::to_string(kRegistryKeyNameMax) + " bytes";
          break;
        }
        node = node->AddSubkey(tokens[i].text);
      }
      if (!problem.empty()) break;
      if (!declared.insert(node).second) {
        problem = "the key is listed twice";
        break;
      }
      current = node;
      continue;
    }
    const TypeName* type = nullptr;
    for (const TypeName& name : kTypeNames)
      if (directive.text == name.word) type = &name;
    if (type == nullptr) {
      problem = "unknown line \"" + directive.text + "\" (expected key, string, dword or binary)";
      break;
    }
    if (current == nullptr) {
      problem = "a value before the first key line";
      break;
    }
    if (tokens.size() != 3 || !tokens[1].quoted) {
      problem = "a value line is: type \"name\" data";
      break;
    }
    RegistryValue value;
    value.name = tokens[1].text;
    value.type = type->type;
    if (value.name.size() > kRegistryValueNameMax) {
      problem = "a value name is longer than " + std::to_string(kRegistryValueNameMax) + " bytes";
      break;
    }
    if (!ParseData(tokens[2], &value, &problem)) break;
    if (value.data.size() > kRegistryValueSizeMax) {
      problem = "a value is larger than " + std::to_string(kRegistryValueSizeMax) + " bytes";
      break;
    }
    if (current->FindValue(value.name) != nullptr) {
      problem = "the value \"" + value.name + "\" is listed twice in its key";
      break;
    }
    current->SetValue(std::move(value));
  }
  if (!problem.empty()) {
    Clear();
    *error = "line " + std::to_string(line_number) + ": " + problem;
    return false;
  }
  return true;
}

std::string RegistryStore::Render() const {
  std::string out = kHeaderComment;
  out.append(kFormatDirective);
  out.push_back(' ');
  out.append(std::to_string(kFormatVersion));
  out.push_back('\n');
  std::vector<std::string_view> path;
  for (RegistryRoot root : {RegistryRoot::kLocalMachine, RegistryRoot::kCurrentUser})
    AppendKey(roots_[RootIndex(root)], WordOfRoot(root), &path, &out);
  return out;
}

}  // namespace platform
