// The pages that the process itself writes when a request cannot answer: the executive
// thread could not start, the request overran the time-out, or it faulted.
#pragma once

namespace dv {

enum class ProcessPage {
  kNoThread,   // "Can't create Dorvane CGI Client's executive thread."
  kTimeout,    // "Dorvane CGI Client hasn't answered."
  kException,  // "Dorvane CGI Client raised exception."
};

// Writes the page to the standard output handle directly, not through the C streams (a
// stopped thread may hold their lock), and uses no heap. When no response has begun yet
// (CgiResponseOutput::OutputStarted), the page comes with the CGI headers
// "Status: 500 Internal Server Error" and "Content-type: text/html"; otherwise it follows
// whatever was already written. With `flush_streams` standard output is flushed first, for
// a caller that is sure no other thread holds it.
void WriteProcessPage(ProcessPage page, bool flush_streams);

// The text of the page (without the CGI headers), for tests.
const char* ProcessPageText(ProcessPage page);

}  // namespace dv
