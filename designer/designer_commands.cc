// The designer's status texts, one table.
#include "designer/designer_commands.h"

#include "designer/connector_component.h"

namespace dv {

namespace {

constexpr CommandStatus kStatuses[] = {
    {kCommandCreateButton, "Vyberte typ nové komponenty.", nullptr},
    {kCommandCreate, "Vyberte typ nové komponenty.", nullptr},
    {kCommandChangeButton, "Upravte vybranou komponentu.", "Vybraná komponenta byla změněna."},
    {kCommandChange, "Upravte vybranou komponentu.", "Vybraná komponenta byla změněna."},
    {kCommandDeleteButton, nullptr, "Vybraná komponenta byla odstraněna."},
    {kCommandDelete, nullptr, "Vybraná komponenta byla odstraněna."},
    {kCommandUpButton, nullptr, "Vybraná komponenta byla přesunuta."},
    {kCommandDownButton, nullptr, "Vybraná komponenta byla přesunuta."},
    {kCommandSelectProperties, "Změňte parametry vybrané komponenty SELECT.",
     "Parametry vybrané komponenty SELECT byly změněny."},
    {kCommandSelectText, "Změňte zdrojový text vybrané komponenty SELECT.",
     "Vybraná komponenta SELECT byla změněna."},
    {kCommandSqlProperties, "Změňte parametry vybrané komponenty SQLStatement.",
     "Parametry vybrané komponenty SQLStatement byly změněny."},
    {kCommandParameters, "Upravte parametry konektoru.", nullptr},
    {kCommandAbout, "Informace o Návrháři dynamických HTML stránek.", nullptr},
    {kCommandNewSelect, nullptr, "Nová komponenta SELECT byla vytvořena."},
    {kCommandNewSql, nullptr, "Nová komponenta SQLStatement byla vytvořena."},
    {kCommandNewProgram, nullptr, "Nová komponenta program byla vytvořena."},
    {kCommandNewGetVariable, nullptr, "Nová komponenta GetVariable byla vytvořena."},
    {kCommandNewComment, nullptr, "Nová komponenta komentář byla vytvořena."},
    {kCommandNewInsert, nullptr, "Nová komponenta INSERT byla vytvořena."},
    {kCommandNewSetVariable, nullptr, "Nová komponenta SetVariable byla vytvořena."},
    {kCommandNewDeclareVariable, nullptr, "Nová komponenta DeclareVariable byla vytvořena."},
    {kCommandNewTransaction, nullptr, "Nová komponenta \"řízení transakce\" byla vytvořena."},
};

struct NewKind {
  int command;
  ComponentKind kind;
};
constexpr NewKind kNewKinds[] = {
    {kCommandNewSelect, ComponentKind::kSqlStatement},
    {kCommandNewSql, ComponentKind::kSqlStatement},
    {kCommandNewInsert, ComponentKind::kSqlStatement},
    {kCommandNewProgram, ComponentKind::kProgram},
    {kCommandNewGetVariable, ComponentKind::kGetVariable},
    {kCommandNewComment, ComponentKind::kComment},
    {kCommandNewDeclareVariable, ComponentKind::kDeclareVariable},
    {kCommandNewSetVariable, ComponentKind::kSetVariable},
    {kCommandNewTransaction, ComponentKind::kTransaction},
};

}  // namespace

CommandStatus StatusOf(int command) {
  for (const CommandStatus& status : kStatuses) {
    if (status.command == command) return status;
  }
  return {command, nullptr, nullptr};
}

bool IsNewComponentCommand(int command) { return NewComponentKind(command) != 0; }

int NewComponentKind(int command) {
  for (const NewKind& entry : kNewKinds) {
    if (entry.command == command) return static_cast<int>(entry.kind);
  }
  return 0;
}

}  // namespace dv
