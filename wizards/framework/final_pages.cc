// The rules of the final sheet.
#include "wizards/framework/final_pages.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "designer/presentation.h"
#include "dvkernel.h"
#include "platform/directories.h"
#ifdef _WIN32
#include "platform/wide_text.h"
#endif
#include "wizards/framework/web_user.h"
#include "wizards/framework/wizard_sheets.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// Holds the decisions behind the last wizard pages: running the generation, delivering the HTML
// code and keeping the answers. Generation makes its objects in one transaction and finishes only
// after the commit, so its result tells "nothing made" from "made but unfinished". Delivery stores
// the user's choices in the settings, writes the file if asked and returns a plan of what is left
// for the caller to do. Keeping the answers builds a complete new entry before the list is
// changed.
bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// "/a", "\a" and "C:\a" are absolute; "C:a" is not, since it depends on the drive's current
// folder.
bool IsAbsolute(const std::string& path) {
  if (!path.empty() && IsSeparator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
}

std::string Trim(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

}  // namespace

bool RenameGeneratedObject(GeneratedObject& record, void* connection, void* owner,
                           const char* text) {
  if (!record.editable || text == nullptr || text[0] == '\0') return false;
  DvNumber existing = DV_NO_NUMBER;
  // The question appears only when the name is taken, and any answer but yes leaves the record as
  // it was.
  if (ObjectFind(connection, text, kDvCategoryWww, &existing) == 0 &&
      Presentation().ShowMessage(owner, "WWW objekt tohoto jména už existuje. Přepsat jej?",
                                 kCaptionWizardQuestion, MessageIcon::kQuestion) != kAnswerYes) {
    return false;
  }
  record.SetName(text);
  return true;
}

GenerationResult GenerateInOneTransaction(void* owner, FormWizard& wizard) {
  void* connection = wizard.connection();
  if (TransactionStart(connection) != 0) {
    Presentation().ShowLastKernelError(connection);
    return GenerationResult::kNothingMade;
  }
  // A step that fails has told the user why; a failed commit is told here.
  bool made = wizard.Generate(owner) && wizard.ExecuteGeneratedObjects(owner);
  // Reached with made true only if both steps succeeded. A failed commit clears the flag and so
  // shares the rollback below.
  if (made && TransactionCommit(connection) != 0) {
    Presentation().ShowLastKernelError(connection);
    made = false;
  }
  if (!made) {
    // After a failure: the rollback takes back every object of the generation.
    (void)TransactionRollback(connection);
    // The rollback covers the database only, so the code collected in memory has to be dropped
    // separately.
    wizard.html_code().Clear();  // a later try makes it again
    return GenerationResult::kNothingMade;
  }
  // Runs after the commit: a failure here can no longer take the objects back, hence kUnfinished
  // and not kNothingMade.
  return wizard.Finish(owner) ? GenerationResult::kDone : GenerationResult::kUnfinished;
}

bool RunGenerationSteps(void* owner, FormWizard& wizard) {
  // kUnfinished gives false as well, though the objects are committed by then; callers that must
  // tell the two apart need the full result.
  return GenerateInOneTransaction(owner, wizard) == GenerationResult::kDone;
}

GenerationResult RunGenerationOf(void* owner, FormWizard& wizard) {
  // Done before the dialog opens, and so outside the transaction of the generation.
  if (!EnsureWebUserAndRole(owner, wizard.connection())) return GenerationResult::kNothingMade;
  return Sheets().ShowGeneratingDialog(owner, wizard);
}

bool RunGeneration(void* owner, FormWizard& wizard) {
  return RunGenerationOf(owner, wizard) == GenerationResult::kDone;
}

// The first % is replaced by the bare path; without one, the path is appended in quotes. For
// /out/a.htm, "edit % -n" gives: edit /out/a.htm -n, and "edit" gives: edit "/out/a.htm". A blank
// command gives an empty line, which the caller takes as no editor chosen.
std::string EditorCommandLine(const std::string& command, const std::string& path) {
  std::string trimmed = Trim(command);
  if (trimmed.empty()) return "";
  size_t mark = trimmed.find('%');
  if (mark != std::string::npos) return trimmed.replace(mark, 1, path);
  return trimmed + " \"" + path + "\"";
}

// An absolute name ignores the folder. Otherwise trailing separators are dropped before joining,
// so "/out//" and "a.htm" give "/out/a.htm" outside Windows. An empty result means that no full
// path can be formed.
std::string ResolveHtmlFilePath(const std::string& name, const std::string& folder) {
  if (name.empty()) return "";
  if (IsAbsolute(name)) return name;
  std::string base = folder;
  while (!base.empty() && IsSeparator(base.back())) base.pop_back();
  if (base.empty()) return "";
#ifdef _WIN32
  return base + "\\" + name;
#else
  return base + "/" + name;
#endif
}

// The last separator stays: "/out/a.htm" gives "/out/", and a bare file name gives an empty
// string.
std::string FolderOfPath(const std::string& path) {
  size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string HtmlFileText(const char* code) {
  return std::string(
             "<html>\r\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
             "charset=utf-8\"><title>Zadejte titulek</title></head>\r\n\r\n<body>\r\n") +
         (code != nullptr ? code : "") + "</body>\r\n</html>\r\n";
}

std::string SourceWindowFileText(const std::string& text) {
  return "<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=utf-8\"><title>Vstup dat</title></head>\n\n<body>\n" +
         text + "</body>\n</html>";
}

HtmlFileResult WriteHtmlFile(const std::string& path, const char* code) {
  return WriteTextFile(path, HtmlFileText(code));
}

namespace {

// A page file is readable by everyone (the web server serves it).
constexpr unsigned kPageFileMode = 0644;

// Whether `path` could be made or replaced: its folder exists, it is no folder itself, and
// a file already there may be written (opening it for appending touches no byte).
bool MayCreate(const std::string& path) {
  std::string folder = FolderOfPath(path);
  // A path without a folder part skips this check and refers to the current folder.
  if (!folder.empty() && !platform::DirectoryExists(folder)) return false;
  if (platform::DirectoryExists(path)) return false;
  // Must come before the opening below, because append mode would create a missing file and leave
  // it behind empty.
  if (!platform::FileExists(path)) return true;
#ifdef _WIN32
  // Paths are UTF-8: the narrow call would read them in the ANSI code page.
  std::FILE* writable = _wfopen(platform::Utf8ToWide(path).c_str(), L"ab");
#else
  std::FILE* writable = std::fopen(path.c_str(), "ab");
#endif
  if (writable == nullptr) return false;
  std::fclose(writable);
  return true;
}

}  // namespace

HtmlFileResult WriteTextFile(const std::string& path, const std::string& text) {
  if (!MayCreate(path)) return HtmlFileResult::kCannotCreate;
  // Written beside the file and renamed over it when whole: a failed write leaves no new
  // file, and a file that was there keeps its bytes.
  if (!platform::WriteFileAtomically(path, text, kPageFileMode)) {
    // Asked again to choose the message: if the target can no longer be created, that is the cause
    // to report, otherwise the writing itself failed.
    return MayCreate(path) ? HtmlFileResult::kWriteFailed : HtmlFileResult::kCannotCreate;
  }
  return HtmlFileResult::kWritten;
}

HtmlOutputPlan DeliverHtmlCode(void* owner, const char* code, const HtmlOutputChoices& choices,
                               DvceditSettings& settings) {
  HtmlOutputPlan plan;
  if (code == nullptr || code[0] == '\0') return plan;
  PresentationLibrary& presentation = Presentation();
  // The choices are remembered before anything can fail, so they survive a return that keeps the
  // user on the page. The editor choice counts only together with saving to a file.
  settings.fw_open_text_window = choices.text_window ? 1 : 0;
  settings.fw_copy_to_clipboard = choices.clipboard ? 1 : 0;
  settings.fw_save_to_file = choices.save_to_file ? 1 : 0;
  settings.fw_open_in_external_editor = choices.save_to_file && choices.external_editor ? 1 : 0;
  // Reports a problem and marks the plan so that the page stays open; each use returns at once,
  // before the later steps are planned.
  auto stay = [&](const std::string& text, MessageIcon icon) {
    presentation.ShowMessage(owner, text.c_str(), kCaptionWizardError, icon);
    plan.stay = true;
    return plan;
  };
  if (choices.save_to_file) {
    if (choices.file_name.empty()) {
      return stay("Zadejte název souboru, do kterého má být uložen vygenerovaný HTML kód.",
                  MessageIcon::kWarning);
    }
    std::string full = ResolveHtmlFilePath(choices.file_name, settings.fw_folder_for_html);
    if (full.empty()) {
      return stay("Nelze zjistit úplné jméno souboru " + choices.file_name + ".",
                  MessageIcon::kError);
    }
    // Remembered before the write, so even after a failed one the next relative name resolves
    // against this folder.
    settings.fw_folder_for_html = FolderOfPath(full);
    switch (WriteHtmlFile(full, code)) {
      case HtmlFileResult::kWritten:
        break;
      case HtmlFileResult::kCannotCreate:
        return stay("Soubor, do kterého má být uložen vygenerovaný HTML kód, nelze vytvořit.",
                    MessageIcon::kError);
      case HtmlFileResult::kWriteFailed:
        return stay("Chyba při zápisu vygenerovaného HTML kódu do souboru.", MessageIcon::kError);
    }
    plan.full_path = full;
    if (choices.external_editor) {
      settings.fw_external_html_editor = Trim(choices.editor_command);
      plan.editor_command_line = EditorCommandLine(settings.fw_external_html_editor, full);
      // Only a notice: the file is already written, so the plan goes on without an editor command.
      if (plan.editor_command_line.empty()) {
        presentation.ShowMessage(owner,
                                 ("Soubor " + full +
                                  " byl úspěšně vytvořen, ale nelze spustit externí editor, "
                                  "protože žádný externí editor není vybrán.")
                                     .c_str(),
                                 kCaptionWizardInfo, MessageIcon::kInformation);
      }
    }
  }
  // Reached only when saving succeeded or was not asked for.
  plan.copy_to_clipboard = choices.clipboard;
  plan.show_source_window = choices.text_window;
  return plan;
}

KeepResult KeepAnswers(FormWizard& wizard, SavedConfigurationArray& configurations, bool keep,
                       int selected, const char* name, const char* description) {
  if (!keep) return KeepResult::kNotKept;
  // A null entry means that nothing is selected and a new one is to be added; only then is a name
  // required.
  SavedConfiguration* old = configurations.At(selected);
  if (old == nullptr && (name == nullptr || name[0] == '\0')) return KeepResult::kEmptyName;
  auto* fresh = new (std::nothrow) SavedConfiguration;
  if (fresh == nullptr) return KeepResult::kNoMemory;
  // A replaced entry keeps its old name, and the name passed in is ignored.
  fresh->SetName(old != nullptr ? old->name() : name);
  if (!fresh->SetDescription(description) || !wizard.Save(*fresh)) {
    delete fresh;
    return KeepResult::kSaveFailed;
  }
  // Saving moved the position in the stream, so it is set back for the next reader.
  fresh->Rewind();
  if (old == nullptr) {
    if (configurations.Add(fresh) < 0) {
      delete fresh;
      return KeepResult::kNoMemory;
    }
    return KeepResult::kKept;
  }
  // The fresh entry takes the old one's place.
  if (configurations.InsertAt(selected, fresh) < 0) {
    delete fresh;
    return KeepResult::kNoMemory;
  }
  configurations.DeleteElement(old);
  return KeepResult::kKept;
}

// The selection is tested first, because replacing an entry needs the warning that its earlier
// parameters will be lost.
std::string SaveStatusText(bool selected, const std::string& name) {
  if (selected) {
    return "Parametry budou uschovány pod jménem \"" + name +
           "\", a tím budou přepsány parametry dříve uschované pod tímto jménem.";
  }
  if (name.empty()) return "Parametry budou uschovány pod jménem, které jste ještě nezadal(a).";
  return "Parametry budou uschovány pod jménem \"" + name + "\".";
}

}  // namespace dv
