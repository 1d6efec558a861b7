// The decoding of a request into its variables: the steps in their order, each delegating
// to the decoder of its source.
#include "cgi/values/request_decoder.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/cookie_decoder.h"
#include "cgi/values/multipart_form.h"
#include "cgi/values/url_encoded_form.h"
#include "cgi/values/value_tails.h"
#include "cgi/values/variable_set.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

constexpr std::string_view kMultipartFormData = "multipart/form-data";

// The environment values that become variables, in this order.
constexpr const char* kEnvironmentVariables[] = {"REMOTE_ADDR", "REMOTE_HOST", "HTTP_USER_AGENT",
                                                 "SERVER_NAME"};

bool BeginsNoCase(const char* text, std::string_view word) {
  if (text == nullptr) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = text[i];
    if (c == '\0') return false;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Finds or adds `name` and sets its value (replacing all its values) to `text`; flagged as
// from the request. 0 after error 57.
int SetVariable(const DecodeTarget& target, const char* name, const char* text, bool decode) {
  Variable* variable = target.variables->FindOrAdd(target.errors, name, 0, false);
  if (variable == nullptr) return 0;
  variable->SetFromRequest(true);
  return variable->value().SetString(target.errors, text, 0, decode);
}

// `text` URL-encoded with `mask`, or the text itself when encoding fails.
std::string Encoded(const char* text, int mask) {
  char* encoded = UrlEncode(text, mask);
  std::string out = encoded != nullptr ? encoded : (text != nullptr ? text : "");
  std::free(encoded);
  return out;
}

// Step 2: the form in the input.
int DecodeForm(RequestEnvironment& request, const DecodeTarget& request_target) {
  // The form's values are appended through the tails of their chains.
  ValueTails tails;
  DecodeTarget target = request_target;
  target.tails = &tails;
  const char* input = request.Input();
  if (input == nullptr) return SetVariable(target, "QUERY_STRING", nullptr, false);
  const char* content_type = request.ContentType();
  const char* end = input + request.InputLength();
  if (!BeginsNoCase(content_type, kMultipartFormData)) {
    if (!SetVariable(target, "QUERY_STRING", input, true)) return 0;
    const char* cursor = input;
    while (DecodeUrlencodedPair(target, &cursor, end)) {
    }
    // The pairs end at the end of the text; stopping before it was an error.
    return cursor >= end || *cursor == '\0' ? 1 : 0;
  }
  if (!SetVariable(target, "QUERY_STRING", nullptr, false)) return 0;
  char* boundary = ParseBoundary(content_type + kMultipartFormData.size());
  if (boundary == nullptr) {
    if (target.errors != nullptr) target.errors->ReportInvalidInputFormat();
    if (target.log != nullptr) target.log->Error("there is no boundary value in Content-type\n");
    return 0;
  }
  int ok = DecodeMultipartBody(target, input, request.InputLength(), boundary);
  std::free(boundary);
  return ok;
}

}  // namespace

int DecodeRequestVariables(RequestEnvironment& request, const DecodeTarget& target) {
  VariableSet* variables = target.variables;
  if (variables == nullptr) return 0;
  bool had_error = target.errors != nullptr && target.errors->HasError();
  int ok = 1;
  // One variable per distinct name of the request: looked up in a table, never by a walk.
  VariableSet::BulkLookup lookup(variables);

  // 1, 2. The form; its failure stops only the form.
  variables->DeleteAll();
  if (!DecodeForm(request, target)) ok = 0;

  // 3. From here on the index holds QUERY_STRING and the form's names.
  variables->RebuildIndex();

  // 4. The environment values.
  for (const char* name : kEnvironmentVariables) {
    if (!SetVariable(target, name, request.GetEnv(name), false)) ok = 0;
  }

  // 5-8. The names that locate the request.
  const char* script = request.ScriptName();
  std::string url =
      Encoded(request.ScriptPathFlag() || script == nullptr ? "" : script, kUrlEncodePath);
  if (!SetVariable(target, "dv_client", url.c_str(), false)) ok = 0;
  std::string database = Encoded(request.DatabaseName(), kUrlEncodeName);
  if (!SetVariable(target, "dv_database", database.c_str(), false)) ok = 0;
  if (target.errors != nullptr) target.errors->SetDatabaseName(request.DatabaseName());
  url.append("/").append(database);
  std::string application = Encoded(request.ApplicationName(), kUrlEncodeName);
  if (!SetVariable(target, "dv_application", application.c_str(), false)) ok = 0;
  if (target.errors != nullptr) target.errors->SetApplicationName(request.ApplicationName());
  url.append("/").append(application);
  if (!SetVariable(target, "dv_url", url.c_str(), false)) ok = 0;
  if (!SetVariable(target, "dv_www_object", request.WwwObjectName(), false)) ok = 0;

  // 9. Cookies.
  if (!DecodeCookies(target, request.GetEnv("HTTP_COOKIE"))) ok = 0;

  // The values of secret variables are masked in every text the log keeps, at every level:
  // an SQL or program text that cites one among them.
  if (target.log != nullptr) NoteSecretValues(*variables, target.log);

  // 10. The list.
  if (target.log != nullptr) {
    target.log->Info("the list of the input variables:\n");
    variables->Dump(target.log);
    target.log->Info("the end of the list of the input variables\n");
  }
  if (!had_error && target.errors != nullptr && target.errors->HasError()) ok = 0;
  return ok;
}

}  // namespace dv
