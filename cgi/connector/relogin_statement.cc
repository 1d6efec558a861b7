// The Relogin statement.
#include "cgi/connector/relogin_statement.h"

#include <cstring>

#include "cgi/connector/connector_engine.h"
#include "cgi/connector/connector_run.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/request_environment.h"
#include "cgi/values/variable.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr char kWebUser[] = "__web";

bool IsWebUser(const std::string& user) {
  if (user.size() != sizeof(kWebUser) - 1) return false;
  for (size_t i = 0; i < user.size(); ++i) {
    char c = user[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kWebUser[i]) return false;
  }
  return true;
}

// Overwrites a secret before its storage is released.
void Wipe(std::optional<std::string>* secret) {
  if (*secret) {
    volatile char* bytes = secret->value().data();
    for (size_t i = 0; i < secret->value().size(); ++i) bytes[i] = '\0';
  }
  secret->reset();
}

}  // namespace

ReloginStatement::~ReloginStatement() {
  Wipe(&password_);
}

int ReloginStatement::SetCredentials(Variable* value) {
  user_.reset();
  Wipe(&password_);
  if (value == nullptr || !value->value().IsTextKind()) return 0;
  if (value->value().IsNull()) return 1;
  const char* text = value->value().Pin();
  if (text == nullptr) return 1;
  std::string_view whole(text, value->value().length());
  whole = whole.substr(0, std::strlen(text));
  size_t colon = whole.find(':');
  user_ = std::string(whole.substr(0, colon));
  if (colon != std::string_view::npos) password_ = std::string(whole.substr(colon + 1));
  value->value().Unpin();
  return 1;
}

void ReloginStatement::Dump(RequestLog* log) const {
  log->InfoF("Relogin: \"%s\"\n", user_ ? user_->c_str() : "");
}

int ReloginStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  RequestLog* log = run->log();
  ErrorRecord* errors = run->errors();
  KernelConnection connection = run->connection();
  const std::string user = user_.value_or("");
  const char* application = request != nullptr ? request->ApplicationName() : "";
  log->InfoF("trying to relogin as user \"%s\"...", user.c_str());
  DvResult login = IsWebUser(user)
                       ? WebUserLogin(connection)
                       : UserLogin(connection, user.c_str(), password_ ? password_->c_str() : "");
  if (login != 0) {
    log->Info("failed\n");
    log->InfoF(
        "the following error has occured while the Relogin statement was executed at "
        "line %d of DVC connector\n",
        line());
    errors->ReportReloginError(line(), connection, user.c_str());
    if (WebUserLogin(connection) != 0 || ApplicationSelect(connection, application, 0) != 0) {
      log->Error(
          "the connection can't return to the web user and its application: it is "
          "closed\n");
      NotifyConnectionLost();
    }
    return 0;
  }
  log->InfoF("OK\nselecting the %s application...", application);
  if (ApplicationSelect(connection, application, 0) == 0) {
    log->Info("OK\n");
    return 1;
  }
  log->Info("failed\n");
  errors->ReportApplicationNotFound();
  NotifyConnectionLost();
  return 0;
}

}  // namespace dv
