// The parts of HTTP that the client and the connectivity test share: status lines and
// percent-encoding, and the installed client.
#include "wizards/framework/http_client.h"

namespace dv {
namespace {

HttpClient* installed = nullptr;

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

HttpClient& Http() {
  static SocketHttpClient sockets;
  return installed != nullptr ? *installed : sockets;
}

void SetHttp(HttpClient* client) {
  installed = client;
}

int ParseHttpStatusLine(const std::string& answer) {
  // "HTTP/" digit "." digit SP three digits
  if (answer.size() < 12 || answer.compare(0, 5, "HTTP/") != 0) return -1;
  size_t space = answer.find(' ', 5);
  if (space == std::string::npos || space > 9 || answer.size() < space + 4) return -1;
  int status = 0;
  for (size_t i = space + 1; i < space + 4; ++i) {
    char c = answer[i];
    if (c < '0' || c > '9') return -1;
    status = status * 10 + (c - '0');
  }
  if (answer.size() > space + 4 && answer[space + 4] != ' ' && answer[space + 4] != '\r' &&
      answer[space + 4] != '\n') {
    return -1;
  }
  return status >= 100 ? status : -1;
}

std::string PercentEncodeSegment(const std::string& segment) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : segment) {
    if (Unreserved(c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

std::string PercentEncodePath(const std::string& path) {
  std::string encoded;
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    encoded += PercentEncodeSegment(path.substr(start, slash - start));
    if (slash == std::string::npos) return encoded;
    encoded += '/';
    start = slash + 1;
  }
}

}  // namespace dv
