// The statement that the INSERT wizard makes from its finished state: the INSERT text, the
// new Date and Time attributes added to the table in one transaction, and the component
// that receives both with the read-back names.
#pragma once

#include <string>
#include <vector>

namespace dv {

class InsertWizardState;
class SQLStatementComponent;

// "INSERT INTO `table`(`a`,`b`)" LF "VALUES(va,vb)": the selected attributes in order, each
// value as it stands.
std::string BuildInsertText(const InsertWizardState& state);

// The ALTER TABLE statements that add the state's new attributes, in the order they run:
// for each new one its ADD and its SET DEFAULT.
std::vector<std::string> NewAttributeStatements(const InsertWizardState& state);

// After a finished sheet: adds the new attributes (committed together, or rolled back with
// the error "V tabulce %s nelze vytvořit nový atribut..." when any statement fails), then
// gives `component` the INSERT text and the read-back names. 1 when the component was
// filled; 0 leaves it untouched.
int CompleteInsertWizard(void* owner, InsertWizardState& state, SQLStatementComponent& component);

}  // namespace dv
