// The connectivity test of a webserver: a temporary WWW object "_tst<n>" that dvcgi serves
// to the test's request, and the verdict the test page shows for its result.
#pragma once

#include <string>

#include "wizards/framework/webserver_list.h"

namespace dv {

// The page the test object holds, and the text that marks a passed test.
inline constexpr const char kTestPageText[] =
    "<html>\r\n<head><title>Connectivity Test</title></head>\r\n\r\n<body>\r\n"
    "<h1>Connectivity Test Passed</h1>\r\n</body>\r\n</html>\r\n";
inline constexpr const char kTestPassedMark[] = "Connectivity Test Passed";

enum ConnectivityResult : int {
  kTestPassed = 0,
  kNotTestable = 1,      // an unknown client kind, no alias without mapping, or no name
  kNoTestObject = 2,     // the test object could not be written
  kNoHttpConnection = 3,
  kNoTestPage = 4,       // the client did not answer with the test page
  kTestPageMissing = 5,  // status 200, but not the test page
};

// Runs the test on `server` through the installed HTTP client; the statuses of the test
// request and of the request of the script folder come back (0 when not asked). The test
// object is deleted on every path that made it.
int TestConnectivity(const WebserverRecord& server, void* page, void* connection, int* status,
                     int* second_status);

// The request path of the test object (percent-encoded) and of the script folder.
std::string TestRequestPath(const WebserverRecord& server, const char* server_name,
                            const char* application, const char* object);
std::string ScriptFolderPath(const WebserverRecord& server);

// The buttons the test page offers with a verdict.
enum class VerdictButtons { kFinish, kBack, kNext, kCancelOnly };
struct Verdict {
  std::string text;
  VerdictButtons buttons;
  bool finished;  // the user may accept the webserver
};
Verdict ChooseVerdict(int result, int status, int second_status, const WebserverRecord& server);

// Page 174's checks of what the user typed, in the order the page makes them; the message
// of the first that fails (caption "Průvodce - chyba"), or empty when all pass.
struct WebserverParams {
  std::string name;
  int os = 0;            // 1-6, 0 none chosen
  int client_index = -1;  // index in the client combo, -1 none
  bool mapped = false;
  std::string alias;
};
std::string CheckWebserverParams(const WebserverParams& params);
// Fills `record` from checked parameters (the client kind from the OS and the index).
void TakeWebserverParams(const WebserverParams& params, WebserverRecord& record);

// Page 176: the target path of the client program in `folder`.
std::string ClientInstallTarget(const std::string& folder, int client_kind);

}  // namespace dv
