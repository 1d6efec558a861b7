// FormWriter: the generated data entry form and its submit handler.
#include "wizards/data_entry/form_writer.h"

#include <memory>

#include "common/value_kind.h"
#include "designer/expression_translator.h"
#include "designer/expression_types.h"
#include "designer/js_text.h"
#include "designer/string_builder.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/html_text.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/wizard_messages.h"
#include "wizards/form_script/form_script_library.h"

namespace dv {
namespace {

bool IsType(const FWI_selcol& field, ValueKind kind) {
  return field.type == static_cast<int>(kind);
}
bool IsInteger(const FWI_selcol& f) { return IsType(f, ValueKind::kShort) || IsType(f, ValueKind::kInteger); }
bool IsNumber(const FWI_selcol& f) { return IsType(f, ValueKind::kMoney) || IsType(f, ValueKind::kReal); }
bool IsMoment(const FWI_selcol& f) {
  return IsType(f, ValueKind::kDate) || IsType(f, ValueKind::kTime) ||
         IsType(f, ValueKind::kTimestamp);
}
// An empty edit line of these types is sent as NULL.
bool SendsEmptyAsNull(const FWI_selcol& f) {
  return f.element_kind == kElementEdit && !f.required && !IsType(f, ValueKind::kBoolean) &&
         !IsStringType(f.type);
}
bool HasMask(const FWI_selcol& f) {
  return IsLongStringType(f.type) && GetInputMask(f.mask_index) != nullptr;
}
bool HasCondition(const FWI_selcol& f) { return !f.condition.empty() && IsCheckableType(f.type); }
bool IsRequired(const FWI_selcol& f) { return f.required && f.element_kind != kElementCheckBox; }

// The text that, in front of a condition or mask test, lets an optional field left empty
// pass: "" for a required field.
std::string SkipWhenEmpty(const FWI_selcol& f) {
  if (IsRequired(f)) return "";
  std::string e = "thisform." + f.element_name + ".value";
  return SendsEmptyAsNull(f) ? e + "!=\"NULL\" && " : e + ".length>0 && ";
}

void AppendMarkup(std::string& out, std::string_view markup, bool dynamic) {
  if (dynamic) {
    AppendMarkupForTemplate(out, markup);
  } else {
    out.append(markup);
  }
}

}  // namespace

ScriptNeeds FormWriter::CollectScriptNeeds() const {
  ScriptNeeds needs;
  for (const FWI_selcol& f : fields_) {
    if (IsRequired(f)) needs.has_value = true;
    if (IsInteger(f)) needs.integer = true;
    if (IsNumber(f)) needs.number = true;
    if (IsType(f, ValueKind::kDate)) needs.date = true;
    if (IsType(f, ValueKind::kTime)) needs.time = true;
    if (IsType(f, ValueKind::kTimestamp)) needs.timestamp = true;
    if (HasCondition(f) || HasMask(f)) needs.scripted_check = true;
  }
  if (needs.date || needs.time || needs.timestamp) {
    needs.date_library = needs.range = needs.integer = needs.number = true;
  } else if (needs.integer) {
    needs.number = true;
  }
  return needs;
}

void FormWriter::WriteEmptyToNull(const FWI_selcol& f, std::string& out) {
  if (!SendsEmptyAsNull(f)) return;
  const std::string& e = f.element_name;
  out += "  if(thisform." + e + ".value.length==0) thisform." + e + ".value=\"NULL\";\r\n";
}

void FormWriter::WriteConversion(const FWI_selcol& f, std::string& out) {
  const std::string& e = f.element_name;
  if (IsInteger(f) || IsNumber(f)) {
    out += "  _tmp_" + e + "=parseFloat(thisform." + e + ".value);\r\n";
  } else if (IsMoment(f)) {
    const char* parser = IsType(f, ValueKind::kDate)   ? "_fw_date2fwDate"
                         : IsType(f, ValueKind::kTime) ? "_fw_time2fwDate"
                                                       : "_fw_timestamp2fwDate";
    out += "  _tmp_" + e + "=new " + parser + "(thisform." + e + ".value);\r\n";
  }
}

void FormWriter::WriteAlertBlock(const FWI_selcol& f, std::string& out) {
  std::string message = f.error_message;
  if (message.empty()) message = "Udaj " + f.name + " neni zadan, nebo je zadan chybne!";
  out += "  {\r\n    alert(" + JsStringLiteral(message) + ");\r\n";
  if (f.element_kind != kElementRadio) {
    out += "    thisform." + f.element_name + ".focus();\r\n";
    if (f.element_kind != kElementCombo && f.element_kind != kElementList) {
      out += "    thisform." + f.element_name + ".select();\r\n";
    }
  }
  out += "    return false;\r\n  }\r\n";
}

DialogAnswer FormWriter::TranslateCondition(const FWI_selcol& f, std::string* prelude,
                                            std::string* expression) const {
  JsBindingArray bindings;
  auto translator = std::unique_ptr<ExpressionTranslator>(new (std::nothrow) ExpressionTranslator);
  if (!translator || !MakeConditionBindings(f, fields_, bindings)) {
    return DialogAnswer::Error(kMsgOutOfMemory, 0);
  }
  ComponentArray components;
  std::unique_ptr<TranslatorNode> tree;
  int type = translator->ParseToTree(nullptr, &components, nullptr, &bindings, nullptr,
                                     f.condition.c_str(), nullptr, &tree);
  if (type == kTypeError) return DialogAnswer::Error(kMsgSyntaxError, 0);
  if (type == kTypeUnknownName) return DialogAnswer::Error(kMsgUnknownName, 0);
  if (type != kTypeBool || !tree) return DialogAnswer::Error(kMsgNotBoolean, 0);
  StringBuilder lines, text;
  if (!tree->EmitPrelude(*translator, lines) || !tree->EmitExpression(*translator, text)) {
    DialogAnswer failed;
    failed.ok = false;  // the emitters fail without a message
    return failed;
  }
  *prelude = lines.text();
  *expression = text.text();
  return DialogAnswer::Ok();
}

DialogAnswer FormWriter::WriteChecks(const FWI_selcol& f, std::string& out,
                                     ScriptNeeds* needs) const {
  const std::string& e = f.element_name;
  if (IsRequired(f)) {
    std::string kind;
    f.WriteElementKind(kind);
    out += "  if( !_fw_hasvalue(thisform." + e + ",\"" + kind + "\") )\r\n";
    WriteAlertBlock(f, out);
  }
  if (f.element_kind != kElementEdit) return DialogAnswer::Ok();
  if (IsInteger(f) || IsNumber(f)) {
    out += std::string("  if( !") + (IsInteger(f) ? "_fw_isinteger" : "_fw_isnumber") +
           "(thisform." + e + ".value) )\r\n";
    WriteAlertBlock(f, out);
  } else if (IsMoment(f)) {
    out += "  if( _tmp_" + e + ".error )\r\n";
    WriteAlertBlock(f, out);
  }
  if (HasCondition(f)) {
    std::string prelude, expression;
    DialogAnswer translated = TranslateCondition(f, &prelude, &expression);
    if (!translated.ok) return translated;
    // A condition over the clock needs the date objects.
    if ((prelude + expression).find("_fwDate_") != std::string::npos) needs->date_library = true;
    out += prelude;
    out += "  if(" + SkipWhenEmpty(f) + "!" + expression + ")\r\n";
    WriteAlertBlock(f, out);
  }
  if (HasMask(f)) {
    std::string call;
    GetInputMask(f.mask_index)->EmitCheckCall(call, "thisform." + e + ".value");
    out += "  if( " + SkipWhenEmpty(f) + "!" + call + " )\r\n";
    WriteAlertBlock(f, out);
  }
  return DialogAnswer::Ok();
}

DialogAnswer FormWriter::WriteHandler(std::string& out, ScriptNeeds* needs) const {
  out += "function _fw_OnSubmitForm1(thisform)\r\n  {\r\n";
  for (const FWI_selcol& f : fields_) WriteEmptyToNull(f, out);
  out += "\r\n";
  for (const FWI_selcol& f : fields_) WriteConversion(f, out);
  out += "\r\n";
  for (const FWI_selcol& f : fields_) {
    DialogAnswer checked = WriteChecks(f, out, needs);
    if (!checked.ok) return checked;
  }
  // The checks accept numbers the kernel does not read (".5", "+1"): send the value read.
  for (const FWI_selcol& f : fields_) {
    if (f.element_kind != kElementEdit || !(IsInteger(f) || IsNumber(f))) continue;
    const std::string& e = f.element_name;
    out += "  if(thisform." + e + ".value!=\"NULL\") thisform." + e + ".value=String(_tmp_" + e +
           ");\r\n";
  }
  out += "  }\r\n\r\n";
  return DialogAnswer::Ok();
}

void FormWriter::WriteFormRow(const FWI_selcol& f, std::string& out, bool dynamic) const {
  bool table = look_.layout == kLayoutTable;
  const std::string& e = f.element_name;
  auto label = [&](const char* after) {
    AppendMarkup(out, f.label, dynamic);
    out += after;
  };
  if (f.element_kind == kElementCombo || f.element_kind == kElementList) {
    if (table) out += "<TR>\r\n<TD VALIGN=\"TOP\">\r\n  ";
    label(":&nbsp;");
    if (table) out += "\r\n</TD>\r\n<TD>\r\n";
    out += "<SELECT NAME=\"" + e + "\" SIZE=\"" + (f.element_kind == kElementCombo ? "1" : "5") +
           "\">\r\n";
    for (const auto& value : f.possible_values) {
      out += "<OPTION VALUE=\"";
      AppendHtmlEscaped(out, value->value);
      out += value->selected ? "\" SELECTED>" : "\">";
      AppendMarkup(out, value->text, dynamic);
      out += "\r\n";
    }
    out += "</SELECT>\r\n";
  } else if (f.element_kind == kElementRadio) {
    if (table) out += "<TR>\r\n<TD VALIGN=\"TOP\">\r\n  ";
    label(":");
    out += table ? "\r\n</TD>\r\n<TD>\r\n" : "<BR>";
    for (const auto& value : f.possible_values) {
      out += "<INPUT TYPE=\"RADIO\" NAME=\"" + e + "\" VALUE=\"";
      AppendHtmlEscaped(out, value->value);
      out += value->selected ? "\" CHECKED>&nbsp;" : "\">&nbsp;";
      AppendMarkup(out, value->text, dynamic);
      out += "<BR>\r\n";
    }
  } else {
    if (table) out += "<TR><TD VALIGN=\"TOP\">\r\n  ";
    label(":&nbsp;");
    if (table) out += "\r\n</TD>\r\n<TD>\r\n";
    bool check_box = f.element_kind == kElementCheckBox;
    if (!check_box && IsType(f, ValueKind::kText)) {
      out += "<TEXTAREA NAME=\"" + e + "\" ROWS=\"5\" COLS=\"50\" WRAP=\"VIRTUAL\">\r\n";
      if (!f.default_value.empty()) {
        AppendHtmlEscaped(out, f.default_value);
        out += "\r\n";
      }
      out += "</TEXTAREA>\r\n";
    } else {
      out += "<INPUT NAME=\"" + e + "\"";
      if (IsLimitedStringType(f.type) && f.max_length > 0) {
        std::string n = std::to_string(f.max_length);
        out += " MAXLENGTH=\"" + n + "\" SIZE=\"" + n + "\"";
      }
      const char* type = "TEXT";
      if (check_box) {
        type = "CHECKBOX";
      } else if (f.password && IsLimitedStringType(f.type) && !IsType(f, ValueKind::kChar)) {
        type = "PASSWORD";
      }
      out += std::string(" TYPE=\"") + type + "\"";
      if (check_box) {
        out += " VALUE=\"dummy\"";
        if (f.checked) out += " CHECKED";
      } else if (!f.default_value.empty()) {
        out += " VALUE=\"";
        AppendHtmlEscaped(out, f.default_value);
        out += "\"";
      }
      out += ">";
    }
  }
  out += table ? "</TD>\r\n</TR>\r\n" : "<BR>\r\n";
}

DialogAnswer FormWriter::WriteForm(std::string& out, bool dynamic) const {
  ScriptNeeds needs = CollectScriptNeeds();
  bool script = !fields_.empty() && needs.Any();
  if (script) {
    // The page's translated conditions number their temporaries from 1.
    ResetJsTempNumbers();
    std::string handler;
    DialogAnswer written = WriteHandler(handler, &needs);
    if (!written.ok) return written;
    std::string block = "<SCRIPT LANGUAGE=\"JAVASCRIPT1.2\"><!--\r\n";
    const std::pair<bool, FormScriptBlock> blocks[] = {
        {needs.has_value, FormScriptBlock::kHasValue},
        {needs.date_library, FormScriptBlock::kDateLibrary},
        {needs.date, FormScriptBlock::kDateField},
        {needs.integer, FormScriptBlock::kInteger},
        {needs.number, FormScriptBlock::kNumber},
        {needs.range, FormScriptBlock::kRange},
        {needs.time, FormScriptBlock::kTimeField},
        {needs.timestamp, FormScriptBlock::kTimestampField},
    };
    for (const auto& [needed, which] : blocks) {
      if (needed) block += FormScriptBlockText(which);
    }
    ResetMaskDefinitionFlag();
    for (const FWI_selcol& f : fields_) {
      if (HasMask(f)) GetInputMask(f.mask_index)->EmitDefinition(block);
    }
    block += handler;
    out += dynamic ? GuardScriptForTemplate(block) : block;
    out += "//-->\r\n</SCRIPT>\r\n\r\n";
  }
  out += "<FORM METHOD=\"POST\" NAME=\"Form1\" ACTION=\"";
  if (dynamic) {
    out += "<%dv_url%>";
  } else {
    AppendHtmlEscaped(out, look_.client_url);
  }
  out += "/`";
  AppendHtmlEscaped(out, look_.object_name);
  out += "`.htd\"";
  if (script) out += " onSubmit=\"return _fw_OnSubmitForm1(this)\"";
  out += ">\r\n";
  bool table = look_.layout == kLayoutTable;
  if (table) {
    out += "<TABLE BORDER=\"2\" CELLSPACING=\"3\" CELLPADDING=\"0\">\r\n<TR><TD ALIGN=\"CENTER\" "
           "BGCOLOR=\"#000080\">\r\n<FONT COLOR=\"#FFFFFF\"><STRONG>";
  }
  if (!look_.title.empty()) {
    AppendMarkup(out, look_.title, dynamic);
  } else {
    out += "Vložte záznam do tabulky ";
    AppendHtmlEscaped(out, look_.table_name);
  }
  if (table) {
    out += "</STRONG></FONT>\r\n</TD></TR>\r\n<TR><TD BGCOLOR=\"#C0C0C0\"><TABLE BORDER=\"0\" "
           "CELLSPACING=\"3\" CELLPADDING=\"0\">\r\n";
  } else {
    out += "<BR>\r\n";
  }
  for (const FWI_selcol& f : fields_) WriteFormRow(f, out, dynamic);
  if (table) out += "<TR><TD COLSPAN=\"2\" ALIGN=\"CENTER\">\r\n  ";
  out += "<INPUT TYPE=\"SUBMIT\" VALUE=\"Vložit\">";
  out += table ? "\r\n</TD></TR>\r\n</TABLE>\r\n</TD></TR></TABLE>\r\n" : "<BR>\r\n";
  out += "</FORM>\r\n";
  return DialogAnswer::Ok();
}

}  // namespace dv
