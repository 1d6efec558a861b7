// email_survey_publish: makes what the e-mail and survey wizards generate on a server of the
// root that DORVANE_ROOT names, the way their final pages do (the objects page's rename, the
// generation, the HTML code written to a file), for a web server to serve. The browser
// test of the wizards drives the result.
//   email_survey_publish SERVER APP email OBJECT SUCCESS_URL HTML_FILE
//   email_survey_publish SERVER APP survey-create TITLE QUESTION ANSWER...
//   email_survey_publish SERVER APP survey-add TITLE QUESTION ANSWER...
//   email_survey_publish SERVER APP survey-delete QUESTION_ID
// Exits 0 when everything was made, 1 on a failure, 2 on a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dvkernel.h"
#include "wizards/email/email_wizard.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/webserver_list.h"
#include "wizards/survey/survey_wizard.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// The registration table the e-mail wizard creates.
constexpr const char kRegistrationTable[] = "Registrace";

// The owner's connection to one application, closed on every way out: the web server's
// requests must not wait for it.
class Owner {
 public:
  bool Open(const char* server, const char* application) {
    if (ConnectionInit(block_) != 0 || ServerConnect(block_, server, -1) != 0) return false;
    open_ = true;
    return OwnerLogin(block_) == 0 && ApplicationSelect(block_, application, 0) == 0;
  }
  ~Owner() {
    if (open_) (void)ServerDisconnect(block_);
  }
  void* handle() { return block_; }

 private:
  alignas(8) unsigned char block_[DV_CONNECTION_BLOCK_SIZE] = {};
  bool open_ = false;
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "email_survey_publish: %s\n", what.c_str());
  return kFailed;
}

// The web server the pages name: a CGI program under /cgi-bin on a Unix machine.
void SelectCgiServer(dv::WebserverList& webservers) {
  auto* record = new dv::WebserverRecord;
  webservers.Add(record);
  record->SetName("lighttpd");
  record->SetAlias("/cgi-bin");
  record->client_kind = dv::kClientCgiUnix;
  webservers.SetSelected(record);
}

int Email(void* owner, const std::vector<std::string>& args) {
  if (args.size() != 3) return kUsage;
  dv::WebserverList webservers;
  SelectCgiServer(webservers);
  dv::EmailWizard wizard(nullptr, owner, &webservers);
  wizard.answers().table = kRegistrationTable;
  wizard.answers().new_table = true;
  wizard.answers().success_url = args[1];
  if (!wizard.BuildSummary(nullptr)) return Fail("the e-mail wizard's summary failed");
  // The page's record is the one the objects page lets the user rename.
  dv::GeneratedObject* page = nullptr;
  for (int i = 0; i < wizard.generated().Count(); ++i) {
    dv::GeneratedObject* record = wizard.generated().At(i);
    if (dv::RenameGeneratedObject(*record, owner, nullptr, args[0].c_str())) page = record;
  }
  if (page == nullptr) return Fail("no generated object takes the name " + args[0]);
  if (!dv::RunGenerationSteps(nullptr, wizard)) return Fail("the e-mail wizard's generation failed");
  if (dv::WriteHtmlFile(args[2], wizard.html_code().text()) != dv::HtmlFileResult::kWritten)
    return Fail("cannot write " + args[2]);
  return 0;
}

int Survey(void* owner, dv::SurveyOperation operation, const std::vector<std::string>& args) {
  dv::SurveyWizard wizard(nullptr, owner, nullptr);
  dv::SurveyAnswers& answers = wizard.answers();
  answers.operation = operation;
  if (operation == dv::SurveyOperation::kDeleteQuestion) {
    if (args.size() != 1) return kUsage;
    answers.question_id = std::atoi(args[0].c_str());
  } else {
    if (args.size() < 3) return kUsage;
    answers.title = args[0];
    answers.question = args[1];
    answers.answers.assign(args.begin() + 2, args.end());
  }
  if (!wizard.BuildSummary(nullptr)) return Fail("the survey wizard's summary failed");
  if (!dv::RunGenerationSteps(nullptr, wizard)) return Fail("the survey wizard's generation failed");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return kUsage;
  const std::string command = argv[3];
  const std::vector<std::string> args(argv + 4, argv + argc);
  Owner owner;
  if (!owner.Open(argv[1], argv[2])) return Fail("cannot open the application as its owner");
  int result = kUsage;
  if (command == "email") result = Email(owner.handle(), args);
  if (command == "survey-create") result = Survey(owner.handle(), dv::SurveyOperation::kCreateSurvey, args);
  if (command == "survey-add") result = Survey(owner.handle(), dv::SurveyOperation::kAddQuestion, args);
  if (command == "survey-delete") result = Survey(owner.handle(), dv::SurveyOperation::kDeleteQuestion, args);
  if (result == kUsage) std::fprintf(stderr, "email_survey_publish: wrong command line\n");
  return result;
}
