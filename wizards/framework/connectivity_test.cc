// The connectivity test, its verdicts and the checks of the webserver page.
#include "wizards/framework/connectivity_test.h"

#include <cstdio>
#include <cstring>

#include "designer/presentation.h"
#include "designer/www_object_store.h"
#include "dvkernel.h"
#include "wizards/framework/generated_object.h"
#include "wizards/framework/http_client.h"
#include "wizards/framework/web_user.h"

namespace dv {
namespace {

// Tests a webserver by publishing a small page as a temporary object, requesting it over HTTP and
// looking for a known text in the answer. The outcome and the two HTTP statuses then select a
// message and the buttons offered with it. Separate helpers check what the user typed, move it
// into a webserver record and build the install path of the client program. The record must have
// its name, client kind and alias or mapping set before a test, since the request path is built
// from them.
constexpr DvNumber kObjectTable = 1;

// Writes the test object `name` in one transaction with the web user's rights; its number,
// or DV_NO_NUMBER after a rollback.
DvNumber WriteTestObject(void* connection, void* page, const char* name, DvNumber web_user) {
  if (TransactionStart(connection) != 0) return DV_NO_NUMBER;
  DvNumber number = DV_NO_NUMBER;
  std::string text = kTestPageText;
  std::string stored_name = name;
  int write_flag = 1;
  // On success this fills number, which the grant below and the caller's later deletion depend on.
  bool written = SaveWwwObjectDefinition(connection, page, &number, &write_flag, &text,
                                         &stored_name, nullptr, 0) != 0;
  // The rights are granted in the same transaction, so the object is never committed without them.
  if (written && !GrantRoleRights(connection, web_user, kDvCategoryUser, kObjectTable, number)) {
    Presentation().ShowLastKernelError(connection);
    written = false;
  }
  // A failed commit takes the same way out as a failed step, so the caller sees either a committed
  // object or DV_NO_NUMBER.
  if (!written || TransactionCommit(connection) != 0) {
    // After a failure: the rollback takes the object back.
    (void)TransactionRollback(connection);
    return DV_NO_NUMBER;
  }
  return number;
}

void DeleteTestObject(void* connection, DvNumber number) {
  // Cleanup: a test object that stays behind is harmless and the verdict is what matters.
  (void)RecordDelete(connection, kObjectTable, number);
}

}  // namespace

// For server "srv", application "app" and object "_tst1", a mapped webserver gets
// /`srv`/`app`/`_tst1`.htd before encoding. Without mapping, the alias and the client program's
// name come first, because the URL must then name the program itself.
std::string TestRequestPath(const WebserverRecord& server, const char* server_name,
                            const char* application, const char* object) {
  std::string path;
  if (!server.mapped_extensions) {
    path = std::string(server.alias != nullptr ? server.alias : "") + "/" +
           ClientProgramName(server.client_kind);
  }
  for (const char* part : {server_name, application}) {
    path += "/`";
    path += part;
    path += "`";
  }
  path += "/`";
  path += object;
  path += "`.htd";
  std::string encoded = PercentEncodePath(path);
  // The slash is added only when missing: a mapped path is built with one, while an alias may come
  // without.
  return encoded.empty() || encoded[0] != '/' ? "/" + encoded : encoded;
}

// With mapped extensions there is no script folder in the URL, so the path is empty and becomes
// "/", the root of the webserver.
std::string ScriptFolderPath(const WebserverRecord& server) {
  std::string path = server.mapped_extensions
                         ? std::string()
                         : std::string(server.alias != nullptr ? server.alias : "") + "/";
  std::string encoded = PercentEncodePath(path);
  return encoded.empty() || encoded[0] != '/' ? "/" + encoded : encoded;
}

int TestConnectivity(const WebserverRecord& server, void* page, void* connection, int* status,
                     int* second_status) {
  *status = 0;
  *second_status = 0;
  bool has_alias = server.alias != nullptr && server.alias[0] != '\0';
  // The range test relies on the client kinds being consecutive between these two. An alias is
  // required only without mapping, as the request path leaves it out otherwise.
  if (server.client_kind < kClientCgiWindows || server.client_kind > kClientCgiUnix ||
      (!server.mapped_extensions && !has_alias) || server.name[0] == '\0') {
    return kNotTestable;
  }
  char name[32];
  // Looks for the first free name, so an existing object is not overwritten: with _tst1 and _tst2
  // present, the loop stops at _tst3. The buffer has room for the largest 32-bit number.
  for (unsigned n = 1;; ++n) {
    std::snprintf(name, sizeof name, "_tst%u", n);
    DvNumber existing = DV_NO_NUMBER;
    if (ObjectFind(connection, name, kDvCategoryWww, &existing) != 0) break;
  }
  DvNumber web_user = DV_NO_NUMBER;
  // When the user is not found, it is set up and looked up a second time, because the grant needs
  // its number.
  if (ObjectFind(connection, kWebUserName, kDvCategoryUser, &web_user) != 0 &&
      (!EnsureWebUserAndRole(page, connection) ||
       ObjectFind(connection, kWebUserName, kDvCategoryUser, &web_user) != 0)) {
    return kNoTestObject;
  }
  // The object is committed when this returns, so other sessions can see it before the request
  // goes out.
  DvNumber object = WriteTestObject(connection, page, name, web_user);
  if (object == DV_NO_NUMBER) return kNoTestObject;

  char application[DV_NAME_BUFFER] = {};
  char server_name[DV_NAME_BUFFER] = {};
  // A failure here does not end the test; the request is then made with both names empty.
  if (ApplicationInfoGet(connection, nullptr, application, server_name) != 0) {
    application[0] = server_name[0] = '\0';
  }
  HttpClient& http = Http();
  std::string body;
  bool answered = http.Get(server.name, kHttpPort,
                           TestRequestPath(server, server_name, application, name), status, &body);
  // Deleted before the answer is judged, so none of the returns below has to clean up.
  DeleteTestObject(connection, object);
  if (!answered) return kNoHttpConnection;
  // The text alone decides: a page that contains it passes whatever the status.
  if (body.find(kTestPassedMark) != std::string::npos) return kTestPassed;
  std::string ignored;
  // Asked only after a wrong answer, to help tell a bad alias from a missing client. Just the
  // status is used, and 0 stands for no answer.
  if (!http.Get(server.name, kHttpPort, ScriptFolderPath(server), second_status, &ignored)) {
    *second_status = 0;
  }
  return *status == 200 ? kTestPageMissing : kNoTestPage;
}

// Only a passed test lets the user accept the webserver. kNotTestable has no case of its own, so
// it reaches the default and is shown as error number 1.
Verdict ChooseVerdict(int result, int status, int second_status, const WebserverRecord& server) {
  const std::string start = "Chyba při spouštění Internet klienta u webserveru.";
  switch (result) {
    case kTestPassed:
      return {"Toto nastavení je funkční. Stiskněte tlačítko Dokončit (Finish) a nastavení bude "
              "uloženo.",
              VerdictButtons::kFinish, true};
    case kNoTestObject:
      return {"V této aplikaci nelze vytvořit testovací WWW objekt.\r\nBuď nemáte dostatek práv "
              "k této aplikaci, pak kontaktujte správce této databáze a požádejte jej o jejich "
              "přidělení.\r\nNebo jiný uživatel právě prováděl s databází náročné operace, pak "
              "zkuste test ještě jednou.\r\nStiskněte Storno (Cancel), nebo Zpět (Back).",
              VerdictButtons::kBack, false};
    case kNoHttpConnection:
      return {"Nastala chyba při komunikaci s webserverem.\r\nBuď je adresa webserveru chybná, v "
              "tomto případě stiskněte Zpět (Back) a adresu opravte.\r\nNebo webserver není "
              "spuštěn, pak jej spusťte, stiskněte Zpět (Back) a zkuste test znovu.",
              VerdictButtons::kBack, false};
    case kNoTestPage:
      // The checks run from the most telling cause to the least, and the first match wins. A
      // status of 500 is reported even for a mapped server, and the folder's status counts only
      // without mapping: 404 for both requests blames the alias, while 404 and then 403 goes on to
      // the checks by operating system.
      if (status == 500) {
        return {"Chyba při spouštění Internet klienta u webserveru. [500 - Internal Server "
                "Error]\r\nInternet klient je chybně nainstalován.\r\nStiskněte Zpět (Back), "
                "opravte nastavení webserveru a test opakujte.",
                VerdictButtons::kBack, false};
      }
      if (server.mapped_extensions) {
        return {start + "\r\nV nastavení webserveru nejsou asociovány přípony *.htd, *.dvc, "
                        "*.dvs s Internet klientem. Opravte nastavení webserveru.Další informace "
                        "o asociování přípon na webserveru najdete v nápovědě k této stránce "
                        "Průvodce.\r\nStiskněte Zpět (Back) a po úpravě nastavení webserveru "
                        "test opakujte.",
                VerdictButtons::kBack, false};
      }
      if (second_status == 404) {
        return {start + "\r\nAlias adresáře se skripty je zadán chybně. Stiskněte Zpět (Back), "
                        "opravte alias (obraťte se na správce webserveru) a proveďte test znovu.",
                VerdictButtons::kBack, false};
      }
      if (server.os_type == kOsNetWare) {
        return {start + "\r\nBuď není LCGI klient (DVLCGI.NLM) přítomen v adresáři s LCGI "
                        "skripty u webserveru (sys:\\novonyx\\suitespot\\lcgi-bin), nebo není "
                        "spuštěn Dorvane SQL server pro NetWare.\r\nOpravte nastavení, stiskněte "
                        "tlačítko Zpět (Back) a test opakujte, nebo stiskněte Storno (Cancel).",
                VerdictButtons::kBack, false};
      }
      if (server.os_type == kOsFreeBsd || server.os_type == kOsLinux) {
        return {start + "\r\nInternet klient není nainstalován u webserveru. Ověřte, že u "
                        "webserveru v adresáři s CGI skripty je přítomen CGI klient (soubor s "
                        "názvem dvcgi).\r\nPřípadné nedostatky napravte, stiskněte tlačítko Zpět "
                        "(Back) a test opakujte, nebo stiskněte Storno (Cancel).",
                VerdictButtons::kBack, false};
      }
      // The one verdict that offers Next; it is left for systems other than NetWare, FreeBSD and
      // Linux.
      return {start + "\r\nInternet klient není nainstalován u webserveru. Stiskněte tlačítko "
                      "Další (Next).",
              VerdictButtons::kNext, false};
    case kTestPageMissing:
      return {"Nastala chyba při běhu Internet klienta u webserveru.\r\nStiskněte tlačítko Storno "
              "(Cancel).",
              VerdictButtons::kCancelOnly, false};
    default: {
      char text[256];
      std::snprintf(text, sizeof text,
                    "Nastala chyba číslo %d. Poznamenejte si toto číslo a kontaktujte, prosím, "
                    "výrobce programu.\r\nStiskněte tlačítko Storno (Cancel).",
                    result);
      return {text, VerdictButtons::kCancelOnly, false};
    }
  }
}

std::string CheckWebserverParams(const WebserverParams& params) {
  if (params.name.empty()) return "Vyberte, nebo zadejte nový název webserveru.";
  // The unsigned type matters: as negative chars, the bytes of accented UTF-8 letters would fall
  // below 0x20 and be refused as control characters.
  for (unsigned char c : params.name) {
    // The name is a registry key of its own: a backslash would nest keys that never read
    // back, and control characters have no place in a host name.
    if (c == '\\' || c < 0x20 || c == 0x7F) {
      return "Název webserveru nesmí obsahovat zpětné lomítko ani řídicí znaky.";
    }
  }
  if (params.os < kOsWindows9x || params.os > kOsLinux) {
    return "Vyberte operační systém, na kterém běží Váš webserver.";
  }
  // The systems up to kOsWindows2000 offer three clients, so indexes 0 to 2 pass; the others offer
  // one, so only 0 does.
  int clients = params.os <= kOsWindows2000 ? 3 : 1;
  if (params.client_index < 0 || params.client_index >= clients) {
    return "Vyberte Internet klienta, který je nainstalován u Vašeho webserveru.";
  }
  if (!params.mapped && params.alias.empty()) {
    return "Zadejte alias adresáře se skripty podle nastavení Vašeho webserveru.";
  }
  return "";
}

void TakeWebserverParams(const WebserverParams& params, WebserverRecord& record) {
  record.SetName(params.name.c_str());
  record.os_type = params.os;
  if (params.os == kOsNetWare) {
    record.client_kind = kClientLcgi;
  } else if (params.os == kOsFreeBsd || params.os == kOsLinux) {
    record.client_kind = kClientCgiUnix;
  } else {
    // The combo index counts from 0 and the client kinds here from 1, so index 2 gives kind 3.
    // This holds only while the combo keeps the order of the kinds.
    record.client_kind = params.client_index + 1;
  }
  record.mapped_extensions = params.mapped ? 1 : 0;
  // With mapping, the record keeps the alias it had.
  if (!params.mapped) (void)record.SetAlias(params.alias.c_str());
}

std::string ClientInstallTarget(const std::string& folder, int client_kind) {
  std::string target = folder;
  // Both "C:\scripts" and "C:\scripts\" give the same target, with a single backslash before the
  // program name.
  if (target.empty() || target.back() != '\\') target += '\\';
  return target + ClientProgramName(client_kind);
}

}  // namespace dv
