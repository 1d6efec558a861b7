// The commands of the connector designer window and the status texts they show: the text
// while the command runs and the one after it succeeded (a failed or cancelled command
// clears the status instead).
#pragma once

namespace dv {

// Commands of the designer window.
enum DesignerCommand : int {
  kCommandOk = 1,
  kCommandClose = 2,
  kCommandTextButton = 1068,
  kCommandCreateButton = 1007,
  kCommandChangeButton = 1008,
  kCommandDeleteButton = 1009,
  kCommandUpButton = 1017,
  kCommandDownButton = 1018,
  kCommandNewSelect = 4301,
  kCommandNewSql = 4302,
  kCommandNewProgram = 4303,
  kCommandNewGetVariable = 4304,
  kCommandNewComment = 4305,
  kCommandChange = 4306,
  kCommandDelete = 4307,
  kCommandCreate = 4308,
  kCommandSelectProperties = 4309,
  kCommandSelectText = 4310,
  kCommandNewInsert = 4311,
  kCommandSqlProperties = 4312,
  kCommandNewSetVariable = 4313,
  kCommandNewDeclareVariable = 4314,
  kCommandNewTransaction = 4315,
  kCommandParameters = 40003,
  kCommandEndEditing = 40005,
  kCommandAbout = 40006,
  kCommandTextEditor = 40007,
  kCommandContextHelp = 40008,
  kCommandTest = 40009,
  kCommandHelpTopics = 40013,
  kCommandSampleValues = 40015,
  kCommandEditTemplate = 40016,
};

struct CommandStatus {
  int command;
  const char* running;  // null: the status is left as it is
  const char* done;     // null: cleared afterwards
};

// The status texts of `command`; a record of nulls for a command without any.
CommandStatus StatusOf(int command);

// Whether `command` makes a new component, and the component kind it makes.
bool IsNewComponentCommand(int command);
int NewComponentKind(int command);

// The text the designer shows when closing a changed connector, and its question.
inline constexpr const char kCloseStatus[] = "Konektor byl změněn a není uložen. Uložit změny?";
inline constexpr const char kCloseQuestion[] = "Uložit změny?";
inline constexpr const char kReadyStatus[] = "Připraven.";
inline constexpr const char kNoSampleValues[] =
    "Dosud nejsou nastaveny vzorové hodnoty ani jedné vstupní proměnné, není co editovat.";

}  // namespace dv
