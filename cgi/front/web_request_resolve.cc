// WebRequest::ResolveObject: from the request path to the WWW object to run: the names of
// the path, the connection as the web user, the application, and the selector chain.
#include <cstring>

#include "cgi/diag/client_config.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/front/connection_manager.h"
#include "cgi/front/process_state.h"
#include "cgi/front/request_path.h"
#include "cgi/front/web_request.h"
#include "cgi/run/selector_resolution.h"
#include "cgi/run/www_object_kind_flag.h"
#include "common/letters.h"
#include "common/www_object_kind.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The user that dvcgi logs in as.
constexpr char kWebUser[] = "__web";

}  // namespace

int WebRequest::ResolveObject() {
  if (!ReadRequestPath()) return 0;
  if (!ConnectAndAttach()) return 0;
  return FindWwwObject();
}

int WebRequest::ReadRequestPath() {
  log_->InfoF("detection of the WWW object name: %s\n", path_info_ != nullptr ? path_info_ : "");
  RequestPath path;
  RequestPathFault fault = ParseRequestPath(path_info_, &path);
  std::memcpy(database_name_, path.database, sizeof database_name_);
  std::memcpy(application_name_, path.application, sizeof application_name_);
  std::memcpy(www_object_name_, path.object, sizeof www_object_name_);
  // The log directories follow the database and the application once both were read;
  // the log forms them only from names that are safe as directory names.
  if (path.directories_read) log_->SetDirectory(database_name_, application_name_);
  if (fault != RequestPathFault::kNone) {
    if (const char* line = RequestPathFaultLine(fault)) log_->Error(line);
    error_->ReportObjectNameNotInUrl();
    return 0;
  }
  log_->InfoF(
      "The SQL server connection parameters:\n    database=`%s`\n    application=`%s`\n    "
      "WWW object=`%s`\n",
      database_name_, application_name_, www_object_name_);
  return 1;
}

int WebRequest::ConnectAndAttach() {
  ConnectionManager* manager = ProcessConnectionManager();
  if (manager == nullptr || !manager->Connect(database_name_, &connection_, error_)) return 0;
  log_->Info("Dorvane SQL Server connected, trying to logon.\n");
  const char* login = LoginNameGet(connection_);
  if (!EqualNoCase(login != nullptr ? login : "", kWebUser) && WebUserLogin(connection_) != 0) {
    error_->ReportWebUserMissing();
    manager->Disconnect(connection_, config_);
    logged_on_ = 0;
    return 0;
  }
  // A wait within the kernel's range is always taken.
  (void)ConnectionParamSet(connection_, kConnectionBusyWaitMs);
  // The reads of the catalogue up to the connector's first statement (the application, the
  // settings, the object, its template) share one read transaction. One that cannot open
  // leaves each read its own, as without it; the kernel ends it before any write.
  (void)CatalogueReadStart(connection_);
  logged_on_ = 1;
  log_->Info("Logon was successful, trying to attach to the application.\n");
  if (ApplicationSelect(connection_, application_name_, 0) != 0) {
    error_->ReportApplicationNotFound();
    return 0;
  }
  log_->Info("The application was found, the client is connected to the SQL Server.\n");
  // From here on the log level of the application holds.
  config_->ReadWebParams(connection_);
  log_->ApplyLevel(*config_);
  (void)DecodeVariables();  // its failure is in the error record, read next
  return error_->HasError() ? 0 : 1;
}

int WebRequest::FindWwwObject() {
  for (int hops = 0;; ++hops) {
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(connection_, www_object_name_, kDvCategoryWww, &number) != 0) {
      error_->ReportConnectorNotFound();
      return 0;
    }
    www_object_number_ = number;
    www_object_kind_ = ReadWwwObjectKind(error_, log_, connection_, number);
    // Anything but a selector is run; an unreadable kind has recorded its error already.
    if (www_object_kind_ != WwwObjectKind::kSelector) return 1;

    // A chain that leads back to a selector already seen would otherwise run until the
    // watchdog ends it.
    if (hops == kSelectorChainMax) {
      log_->ErrorF(
          "ERROR: the DVS selector %s would be selector number %d of a chain; at most %d are "
          "followed\n",
          www_object_name_, hops + 1, kSelectorChainMax);
      error_->ReportInvalidSelector();
      return 0;
    }
    log_->InfoF("the WWW object %s is Dorvane Selector, analysing it\n", www_object_name_);
    char* text = DefinitionLoad(connection_, number, kDvCategoryWww);
    if (text == nullptr) {
      log_->ErrorF("can't read the %s object from the database\n", www_object_name_);
      error_->ReportConnectorNotFound();
      return 0;
    }
    const char* body =
        DefinitionHeaderTest(text, nullptr, 0) ? text + DV_DEFINITION_HEADER_LENGTH : text;
    char next[kRequestNameField];
    int found = SelectNextObject(www_object_name_, body, variables_, error_, log_, next);
    KernelFree(text);
    if (!found) return 0;
    std::memcpy(www_object_name_, next, sizeof www_object_name_);
  }
}

}  // namespace dv
