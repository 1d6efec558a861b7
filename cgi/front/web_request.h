// WebRequest: one request of dvcgi from its input to its response: the input and the
// paths, the request path, the connection as the web user, the application and the WWW
// object that is finally run after following the DVS selectors.
#pragma once

#include <cstdint>

#include "cgi/diag/kernel_access.h"
#include "cgi/front/front_limits.h"
#include "cgi/values/request_environment.h"
#include "cgi/values/variable_set.h"
#include "common/object_base.h"
#include "common/www_object_kind.h"
#include "dv_api.h"

namespace dv {

class ClientConfig;
class ErrorRecord;
class RequestLog;
class ResponseOutput;

// The abstract request; CgiRequest binds it to the CGI environment, standard input and
// standard output. Virtual operations, in this order: destructor, GetEnv, ReadBody,
// CreateOutput, Execute. It is also the environment that the request decoder reads.
//
// Owns its log, error record, configuration, output, the input and path texts and the
// request variables. The connection handle belongs to the connection manager; the request
// holds it while it is logged on. One request is built, executed and destroyed by the
// executive thread; the watchdog and the fault guard only read it (and disconnect it)
// while that thread is stopped or has left the request.
class WebRequest : public ObjectBase, public RequestEnvironment {
 public:
  // Builds the configuration, the error record and the log (ClientConfig::Read). When any
  // of them cannot be made, writes "Dorvane Internet Client fatal error: out of memory"
  // to standard error and ends the process with exit code 99. The command-line values are
  // ignored.
  WebRequest(int argument_count, char** arguments);
  // Destroys the configuration (which may write its settings back), the log (which writes
  // the log entry), the texts, the error record, the output and the variables.
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // The value of an environment variable, or "" (never null) when it is unset.
  const char* GetEnv(const char* name) override = 0;
  // Reads up to `length` bytes of the request body into `buffer`; the number read, less
  // than `length` when the input ended first.
  virtual uint32_t ReadBody(char* buffer, uint32_t length) = 0;
  // Creates the response output into the request (none after error 57).
  virtual void CreateOutput() = 0;
  // Serves the whole request.
  virtual void Execute() = 0;

  // Reads the input once: QUERY_STRING for GET, CONTENT_LENGTH bytes of the body for POST
  // (get and post in any case). Any other method, a CONTENT_LENGTH that is not a plain
  // number within the body cap, and a body shorter than announced are error 41. 1, or 0
  // after an error.
  [[nodiscard]] int ReadInput();
  // Copies PATH_INFO (an empty one counts as none) and SCRIPT_NAME and sets the script-path
  // flag.
  void ReadPaths();
  // Parses the request path, connects, logs in as the web user, attaches the application,
  // reads its web parameters, decodes the request variables, finds the WWW object and
  // follows DVS selectors (at most kSelectorChainMax hops). 1 when a WWW object to run
  // was found, else 0 with the error recorded.
  int ResolveObject();
  // Fills the request variables from the request (once per request). 1, or 0 when an
  // error was reported.
  [[nodiscard]] int DecodeVariables();
  // Disconnects a logged-on request and logs it. Once the process's end is near
  // (`process_ends`, Release builds only), a connection that changed nothing is left to
  // that end instead of being closed.
  void Logout(bool process_ends = false);
  // Disconnects a logged-on request without a log line: for the fault guard and the
  // watchdog, which must not touch the log.
  void DropConnection();
  // Empties the request for another use: names, texts, output, variables, error.
  void Reset();

  // RequestEnvironment.
  const char* Input() override { return input_; }
  uint32_t InputLength() override { return input_length_; }
  const char* ContentType() override { return content_type_; }
  const char* ScriptName() override { return script_name_; }
  bool ScriptPathFlag() override { return script_path_flag_ != 0; }
  const char* DatabaseName() override { return database_name_; }
  const char* ApplicationName() override { return application_name_; }
  const char* WwwObjectName() override { return www_object_name_; }

  RequestLog* log() const { return log_; }
  ErrorRecord* error() const { return error_; }
  ClientConfig* config() const { return config_; }
  ResponseOutput* output() const { return output_; }
  KernelConnection connection() const { return connection_; }
  bool logged_on() const { return logged_on_ != 0; }
  DvNumber www_object_number() const { return www_object_number_; }
  WwwObjectKind www_object_kind() const { return www_object_kind_; }
  const char* path_info() const { return path_info_; }
  VariableSet& variables() { return variables_; }

 protected:
  // The three halves of ResolveObject: the names of the request path; the connection,
  // login and application; the object lookup and the selector chain.
  int ReadRequestPath();
  int ConnectAndAttach();
  int FindWwwObject();

  RequestLog* log_ = nullptr;
  ErrorRecord* error_ = nullptr;
  KernelConnection connection_ = nullptr;
  ClientConfig* config_ = nullptr;
  char* input_ = nullptr;
  char* script_name_ = nullptr;
  char* path_info_ = nullptr;
  char* content_type_ = nullptr;
  uint32_t input_length_ = 0;
  int32_t script_path_flag_ = 0;
  char database_name_[kRequestNameField] = {};
  char application_name_[kRequestNameField] = {};
  char www_object_name_[kRequestNameField] = {};
  int32_t logged_on_ = 0;
  DvNumber www_object_number_ = DV_NO_NUMBER;
  WwwObjectKind www_object_kind_ = WwwObjectKind::kUnknown;
  ResponseOutput* output_ = nullptr;
  VariableSet variables_;
  // Set once the request variables were decoded, so that a failed resolution does not
  // decode (and log) them a second time.
  bool variables_decoded_ = false;
};

}  // namespace dv
