// The e-mail wizard's generation: the table (created, or checked and widened), the rights
// of the role "Web_user" on it, the HTML form for the user's page and the WWW object that
// stores a posted address and sends the browser on to the success page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dv_api.h"
#include "wizards/email/email_answers.h"
#include "wizards/framework/generated_object.h"

namespace dv {

// The lengths the text columns must hold: the longest e-mail address, and the longest
// written IP address (an IPv6 address with an embedded IPv4 one).
inline constexpr int kEmailColumnLength = 254;
inline constexpr int kIpColumnLength = 45;

// The names of the columns of a table that the wizard creates.
inline constexpr std::string_view kNewEmailColumn = "e-mail";
inline constexpr std::string_view kNewIpColumn = "IP address";
inline constexpr std::string_view kNewDateColumn = "datetime";

// The record of the objects page: one WWW object named after "email".
inline constexpr std::string_view kEmailSummaryCaption = "HTML formuláře pro registraci e-mailu";
inline constexpr std::string_view kEmailObjectWantedName = "email";
inline constexpr std::string_view kEmailObjectDescription =
    "vloží nový záznam do tabulky a sestaví HTML stránku po vložení";

// The questions and messages of a generation: the window layer shows them (caption
// "Průvodce - chyba").
class EmailPrompts {
 public:
  virtual ~EmailPrompts() = default;
  virtual void Error(const std::string& text) = 0;
  // A question with the buttons Yes and No: true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
};

// The statements and texts of a generation.
std::string EmailCreateTableText(std::string_view table);
std::string EmailAlterColumnText(std::string_view table, std::string_view column, int length);
// The length a text column of `declared` bytes is widened to so that it holds `wanted`;
// 0 when it holds them already (a column that is no String kind keeps its type).
int EmailWidenedLength(uint8_t kind, uint16_t declared, int wanted);
// The form for the user's page: `client_url` is the static client URL of the application,
// `object_name` the generated WWW object's final name.
std::string EmailHtmlCode(std::string_view client_url, std::string_view object_name);
// The WWW object: the success URL is written HTML-escaped wherever it appears.
std::string EmailTemplateText(const EmailAnswers& answers);

// What Generate leaves for the caller.
struct EmailGenerated {
  std::string html_code;
  std::string template_text;
  // The number of the table the wizard created (the environment is told of it), or
  // DV_NO_NUMBER when an existing table was used.
  DvNumber created_table = DV_NO_NUMBER;
};

// Creates or checks and widens the table, grants "Web_user" its rights and writes the
// texts. A new table sets the three column names in `answers`. False after the failure
// was shown (or the user chose not to go on).
bool GenerateEmail(void* connection, EmailAnswers* answers, std::string_view object_name,
                   std::string_view client_url, EmailPrompts* prompts, EmailGenerated* out);

// Gives `role` the right to read every column of `table` as an object and to insert its
// records, keeping the rights it has.
bool GrantEmailTableRights(void* connection, DvNumber role, DvNumber table);

}  // namespace dv
