// FWO_selcol: the displayed column, its stream layout and its template pieces.
#include "wizards/data_display/fwo_selcol.h"

#include "common/value_kind.h"
#include "wizards/data_display/column_format.h"
#include "wizards/data_entry/column_types.h"

namespace dv {

FWO_selcol::FWO_selcol(const WizardColumn& column, bool query_fields)
    : WizardColumn(column),
      format(DefaultFormat(column.type)),
      query_field(query_fields && column.type != static_cast<int>(ValueKind::kBoolean)
                      ? kQueryFieldOff
                      : kQueryFieldNone) {}

void FWO_selcol::Clear() {
  format = 0;
  if (query_field != kQueryFieldNone) query_field = kQueryFieldOff;
}

void FWO_selcol::Save(ConfigWriter& out) const {
  SaveColumnPart(out, WizardColumn::kVersion);
  out.WriteInt(kVersion);
  out.WriteInt(format);
  out.WriteInt(query_field);
}

bool FWO_selcol::Load(ConfigReader& in) {
  Clear();
  int32_t outer = 0, version = 0, code = 0, query = 0;
  if (!LoadColumnPart(in, WizardColumn::kVersion, &outer)) return false;
  if (!in.ReadInt(&version) || version < 1 || version > kVersion) return false;
  if (!in.ReadInt(&code) || !in.ReadInt(&query) || query < kQueryFieldNone ||
      query > kQueryFieldOn) {
    return false;
  }
  format = code;
  query_field = query;
  return true;
}

std::string FWO_selcol::DescribeFormat() const { return dv::DescribeFormat(type, format); }

bool FWO_selcol::HasFormatDialog() const {
  return !(type >= 1 && type <= 4 && query_field == kQueryFieldNone);
}

void FWO_selcol::WriteCitation(std::string& out) const {
  std::string cited = "`" + name + "`";
  if (IsStringType(type)) cited = "Str2HTMLConstStr(" + cited + ")";
  out += "<%" + cited + FormatSuffix(type, format) + "%>";
}

void FWO_selcol::WriteWhereCondition(std::string& out, const std::string& v) const {
  std::string value = "\"%?" + v + "%\"";
  if (IsStringType(type)) {
    out += "((" + value + " IS NULL)OR(`" + name + "`.=." + value + "))";
    return;
  }
  std::string f = KernelConverterOf(type);
  out += "((" + f + "(" + value + ") IS NULL)OR(`" + name + "`=" + f + "(" + value + ")))";
}

}  // namespace dv
