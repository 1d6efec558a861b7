// The pages of the process: the texts, the CGI headers that precede them when nothing was
// sent yet, and the raw write to the standard output handle.
#include "cgi/front/process_pages.h"

#include <cstdio>
#include <cstring>

#include "cgi/run/response_output.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#include <cerrno>
#endif

namespace dv {
namespace {

struct PageText {
  ProcessPage page;
  const char* text;
};
constexpr PageText kPages[] = {
    {ProcessPage::kNoThread,
     "\r\n\r\n\r\n<html><head><title>Error</title></head>\n\n<body><h1>Error</h1>Can't create "
     "Dorvane CGI Client's executive thread.</body></html>\n"},
    {ProcessPage::kTimeout,
     "\r\n\r\n\r\n<html><head><title>Error</title></head>\n\n<body><h1>Error</h1>Dorvane CGI "
     "Client hasn't answered.</body></html>\n"},
    {ProcessPage::kException,
     "\r\n\r\n\r\n<html><head><title>Error</title></head>\n\n<body><h1>Error</h1>Dorvane CGI "
     "Client raised exception.</body></html>\n"},
};

// The headers of a page sent while no response began; the page's own leading line ends
// then end the header block.
constexpr char kPageHeaders[] = "Status: 500 Internal Server Error\r\nContent-type: text/html";

void WriteRaw(const char* text) {
  size_t length = std::strlen(text);
#if defined(_WIN32)
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  while (length > 0 && out != nullptr && out != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    if (!WriteFile(out, text, static_cast<DWORD>(length), &written, nullptr) || written == 0) {
      return;
    }
    text += written;
    length -= written;
  }
#else
  while (length > 0) {
    ssize_t written = write(STDOUT_FILENO, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    length -= static_cast<size_t>(written);
  }
#endif
}

}  // namespace

const char* ProcessPageText(ProcessPage page) {
  for (const PageText& entry : kPages) {
    if (entry.page == page) return entry.text;
  }
  return "";
}

void WriteProcessPage(ProcessPage page, bool flush_streams) {
  if (flush_streams) std::fflush(stdout);
  if (!CgiResponseOutput::OutputStarted()) WriteRaw(kPageHeaders);
  WriteRaw(ProcessPageText(page));
}

}  // namespace dv
