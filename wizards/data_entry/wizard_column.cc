// WizardColumn: the column record and its stream layout.
#include "wizards/data_entry/wizard_column.h"

#include "common/letters.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/html_text.h"

namespace dv {

// Keeps one column's record, moves it to and from the configuration stream, and writes its line
// for the result page. Save and Load pass their version to SaveColumnPart and LoadColumnPart, so a
// derived record can start the same layout with its own number. Those two must keep the same order
// of values.
WizardColumn::WizardColumn(std::string_view name, int type, int max_length, int column_length)
    : name(name.substr(0, CutUtf8(name, kNameMaxBytes))),
      type(type),
      max_length(max_length),
      column_length(column_length) {}

void WizardColumn::Save(ConfigWriter& out) const { SaveColumnPart(out, kVersion); }

bool WizardColumn::Load(ConfigReader& in) {
  int32_t version = 0;
  return LoadColumnPart(in, kVersion, &version);
}

void WizardColumn::SaveColumnPart(ConfigWriter& out, int32_t version) const {
  out.WriteInt(version);
  out.WriteString(name);
  out.WriteInt(type);
  out.WriteInt(max_length);
  out.WriteInt(column_length);
  out.WriteInt(selected);
}

bool WizardColumn::LoadColumnPart(ConfigReader& in, int32_t newest, int32_t* version) {
  name.clear();
  type = max_length = column_length = selected = 0;
  if (!in.ReadInt(version) || *version < 1 || *version > newest) return false;
  // The numbers are collected first, so a stream that ends among them leaves all four members at
  // 0, though the name is already set.
  int32_t values[4];
  if (!in.ReadString(&name, kNameMaxBytes)) return false;
  for (int32_t& value : values) {
    if (!in.ReadInt(&value)) return false;
  }
  type = values[0];
  max_length = values[1];
  column_length = values[2];
  selected = values[3];
  return true;
}

void WizardColumn::WriteCitationLine(std::string& out) const {
  // Text from the database shows as text.
  AppendHtmlEscaped(out, name);
  // A string column nazev gives "nazev: <%Str2HTMLConstStr(`nazev`)%>", a number column cena gives
  // "cena: <%`cena`%>".
  if (IsStringType(type)) {
    out += ": <%Str2HTMLConstStr(`" + name + "`)%>";
  } else {
    out += ": <%`" + name + "`%>";
  }
}

}  // namespace dv
