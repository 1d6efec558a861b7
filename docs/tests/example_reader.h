// The example blocks of the user's guide: fenced blocks whose info string names their kind,
// read out of a Markdown page.
//
//   ```htd example=hello            a WWW object of the example "hello" (htd, dvc or dvs),
//   ```dvc example=hello object=go  or a program (prg); object= names it, else it takes
//                                   the example's name
//   ```sql example=hello            SQL run on the server before the example's requests
//   ```request                      a request to the example opened last on the page
//   ```page [status=404] [headers]  the answer to the request just before it: its body,
//                                   or with `headers` the whole answer (CR LF read as LF);
//                                   its last line break may stand for none
//
// Every other fenced block is prose and left alone.
#pragma once

#include <string>
#include <vector>

namespace dv::docs {

// An object of an example, as dvadmin stores it.
struct ExampleObject {
  std::string name;
  std::string kind;  // template, connector, selector or program
  std::string text;
  int line = 0;
};

// A request with the page the guide shows for it.
struct ExampleExchange {
  std::string request;  // the block's text
  std::string page;
  int request_line = 0;
  int page_line = 0;
  int status = 0;  // 0: not shown
  bool with_headers = false;
};

struct Example {
  std::string name;
  std::string file;  // the page it is on
  int line = 0;
  std::vector<std::string> sql;
  std::vector<ExampleObject> objects;
  std::vector<ExampleExchange> exchanges;
};

// Reads the examples of one page into `examples`. A fault of the markup itself (a request
// with no example, a page with no request, an unknown attribute) goes to `faults` as
// "FILE:LINE: what".
void ReadExamples(const std::string& file, const std::string& text, std::vector<Example>* examples,
                  std::vector<std::string>* faults);

}  // namespace dv::docs
