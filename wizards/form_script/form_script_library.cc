// The texts of the form script library.
//
// The date objects hold their value as a JavaScript Date in `date` (a time lies on
// 31 December 1899), with `error` for a text that is no valid value and `none` for the
// database null ("NULL"). Their arithmetic follows dvcgi's template evaluator: dates move by
// whole calendar days, times by milliseconds and timestamps by seconds on the wall clock,
// unaffected by summer time, and a difference with a null value is 0.
#include "wizards/form_script/form_script_library.h"

#include <array>

namespace dv {
namespace {

// The blocks as written here, with LF line ends; FormScriptBlockText gives them with CR LF.
constexpr const char* kBlockSources[kFormScriptBlockCount] = {
    // kEmailMask
    R"(function _fw_isMaskEmail(object_value)
  {
    if( object_value.length==0 ) return false;
    apos=object_value.indexOf('@');
    if( apos==-1 ) return false;
    dotpos=object_value.lastIndexOf('.');
    if( dotpos==-1 || dotpos<apos ) return false;
    if( dotpos==object_value.length-1 ) return false;
    return true;
  }
)",
    // kHasValue
    R"(function _fw_hasvalue(obj, obj_type)
  {
    var i;
    if (obj_type == "TEXT" || obj_type == "PASSWORD") return obj.value.length != 0;
    if (obj_type == "SELECT")
      {
        for (i = 0; i < obj.length; i++) if (obj.options[i].selected) return true;
        return false;
      }
    if (obj_type == "SINGLE_VALUE_RADIO" || obj_type == "SINGLE_VALUE_CHECKBOX") return obj.checked;
    if (obj_type == "RADIO" || obj_type == "CHECKBOX")
      {
        for (i = 0; i < obj.length; i++) if (obj[i].checked) return true;
        return false;
      }
  }
)",
    // kDateLibrary
    R"(function _fw_isday(checkYear, checkMonth, checkDay)
  {
    var maxDay = 31;
    if (checkMonth == 4 || checkMonth == 6 || checkMonth == 9 || checkMonth == 11) maxDay = 30;
    else if (checkMonth == 2)
      {
        if (checkYear % 4 > 0) maxDay = 28;
        else if (checkYear % 100 == 0 && checkYear % 400 > 0) maxDay = 28;
        else maxDay = 29;
      }
    return _fw_checkrange(checkDay, 1, maxDay);
  }
function _fwDate_wallclock(d)
{
  var u = new Date(0);
  u.setUTCFullYear(d.getFullYear(), d.getMonth(), d.getDate());
  u.setUTCHours(d.getHours(), d.getMinutes(), d.getSeconds(), d.getMilliseconds());
  return u.valueOf();
}
function _fwDate_fromwallclock(w)
{
  var u = new Date(w);
  var d = new Date(0, 0, 0, 0, 0, 0, 0);
  d.setFullYear(u.getUTCFullYear(), u.getUTCMonth(), u.getUTCDate());
  d.setHours(u.getUTCHours(), u.getUTCMinutes(), u.getUTCSeconds(), u.getUTCMilliseconds());
  return d;
}
function _fwDate_create(_year, _month, _day, _hour, _minute, _second, _sec1000)
{
  this.date = new Date(0, 0, 0, 0, 0, 0, 0);
  this.date.setFullYear(_year, _month - 1, _day);
  this.date.setHours(_hour, _minute, _second, _sec1000);
  this.error = false;
  this.none = false;
}
function _fwDate_compare(d1, d2)
{
  if (d1.error || d2.error) return 0;
  if (d1.none) return d2.none ? 0 : -1;
  if (d2.none) return 1;
  if (d1.date.valueOf() < d2.date.valueOf()) return -1;
  if (d1.date.valueOf() > d2.date.valueOf()) return 1;
  return 0;
}
function _fwDate_addDay(fwd, daynumber)
{
  this.date = new Date(fwd.date.valueOf());
  this.date.setDate(this.date.getDate() + daynumber);
  this.error = false;
  this.none = false;
  if (fwd.error) this.error = true;
  else if (fwd.none) this.none = true;
}
function _fwDate_addSec1000(fwd, sec1000number)
{
  this.date = _fwDate_fromwallclock(_fwDate_wallclock(fwd.date) + sec1000number);
  this.error = false;
  this.none = false;
  if (fwd.error) this.error = true;
  else if (fwd.none) this.none = true;
}
function _fwDate_subtractDate(d1, d2)
{
  this.error = false;
  this.none = false;
  if (d1.error || d2.error) this.error = true;
  else if (d1.none || d2.none) this.none = true;
  if (this.error || this.none) this.date = new Date(0);
  else this.date = new Date(_fwDate_wallclock(d1.date) - _fwDate_wallclock(d2.date));
}
function _fwDate_nowtime()
{
  var now = new Date();
  this.date = new Date(0, 0, 0, now.getHours(), now.getMinutes(), now.getSeconds(), now.getMilliseconds());
  this.error = false;
  this.none = false;
}
function _fwDate_nowdate()
{
  this.date = new Date();
  this.date.setHours(0, 0, 0, 0);
  this.error = false;
  this.none = false;
}
function _fwDate_nowtimestamp()
{
  this.date = new Date();
  this.date.setMilliseconds(0);
  this.error = false;
  this.none = false;
}
)",
    // kDateField
    R"(function _fw_date2fwDate(object_value)
  {
    this.error = true;
    this.none = false;
    this.date = new Date(0, 0, 0, 0, 0, 0, 0);
    if (object_value.length == 0) return;
    if (object_value == "NULL")
      {
        this.error = false;
        this.none = true;
        return;
      }
    var text = object_value;
    var first = text.indexOf("/");
    if (first != -1) text = text.substring(0, first) + "." + text.substring(first + 1);
    else first = text.indexOf(".");
    if (first == -1) return;
    var second = text.indexOf("/", first + 1);
    if (second != -1) text = text.substring(0, second) + "." + text.substring(second + 1);
    else second = text.indexOf(".", first + 1);
    if (second == -1 || second == text.length - 1) return;
    var day = text.substring(0, first);
    var month = text.substring(first + 1, second);
    var year = text.substring(second + 1);
    if (!_fw_isfieldpart(month, 1, 12)) return;
    if (!_fw_isfieldpart(year, 0, null)) return;
    if (!_fw_isfieldpart(day, null, null)) return;
    if (!_fw_isday(year, month, day)) return;
    this.date.setFullYear(parseInt(year, 10), parseInt(month, 10) - 1, parseInt(day, 10));
    this.error = false;
  }
)",
    // kInteger
    R"(function _fw_isinteger(object_value)
  {
    if (object_value.length == 0) { return false; }
    if (object_value=="NULL") { return true; }
    var decimal_format = ".";
    var check_char;
    check_char = object_value.indexOf(decimal_format);
    if (check_char < 0) return _fw_isnumber(object_value);
    else return false;
  }
)",
    // kNumber
    R"(function _fw_isnumber(object_value)
  {
    if (object_value.length == 0) return false;
    if (object_value == "NULL") return true;
    var start_format = " .+-0123456789";
    var number_format = " .0123456789";
    var check_char;
    var decimal = false;
    var digits = false;
    var trailing_blank = false;
    var i;
    check_char = start_format.indexOf(object_value.charAt(0));
    if (check_char <= 0) return false;
    if (check_char == 1) decimal = true;
    else if (check_char > 3) digits = true;
    for (i = 1; i < object_value.length; i++)
      {
        check_char = number_format.indexOf(object_value.charAt(i));
        if (check_char < 0) return false;
        if (check_char == 1)
          {
            if (decimal) return false;
            decimal = true;
          }
        else if (check_char == 0)
          {
            if (!decimal && !digits) return false;
            trailing_blank = true;
          }
        else
          {
            if (trailing_blank) return false;
            digits = true;
          }
      }
    return digits;
  }
)",
    // kRange
    R"(function _fw_checkrange(object_value, min_value, max_value)
  {
    if (object_value.length == 0) return false;
    if (!_fw_isnumber(object_value)) return false;
    if (min_value != null && parseFloat(object_value) < min_value) return false;
    if (max_value != null && parseFloat(object_value) > max_value) return false;
    return true;
  }
function _fw_isfieldpart(object_value, min_value, max_value)
  {
    if (object_value == "NULL") return false;
    if (!_fw_isinteger(object_value)) return false;
    return _fw_checkrange(object_value, min_value, max_value);
  }
)",
    // kTimeField
    R"(function _fw_time2fwDate(object_value)
  {
    this.error = true;
    this.none = false;
    this.date = new Date(0, 0, 0, 0, 0, 0, 0);
    if (object_value.length == 0) return;
    if (object_value == "NULL")
      {
        this.error = false;
        this.none = true;
        return;
      }
    var first = object_value.indexOf(":");
    if (first == -1) return;
    var second = object_value.indexOf(":", first + 1);
    var hours = object_value.substring(0, first);
    var minutes = second == -1 ? object_value.substring(first + 1) : object_value.substring(first + 1, second);
    if (!_fw_isfieldpart(hours, 0, 23)) return;
    if (!_fw_isfieldpart(minutes, 0, 59)) return;
    this.date.setHours(parseInt(hours, 10), parseInt(minutes, 10));
    if (second != -1)
      {
        var point = object_value.indexOf(".", second + 1);
        var seconds = point == -1 ? object_value.substring(second + 1) : object_value.substring(second + 1, point);
        if (!_fw_isfieldpart(seconds, 0, 59)) return;
        this.date.setSeconds(parseInt(seconds, 10));
        if (point != -1)
          {
            var millis = object_value.substring(point + 1);
            if (!_fw_isfieldpart(millis, 0, 999)) return;
            this.date.setMilliseconds(parseInt(millis, 10));
          }
      }
    this.error = false;
  }
)",
    // kTimestampField
    R"(function _fw_timestamp2fwDate(object_value)
  {
    this.error = true;
    this.none = false;
    this.date = new Date(0, 0, 0, 0, 0, 0, 0);
    if (object_value.length == 0) return;
    if (object_value == "NULL")
      {
        this.error = false;
        this.none = true;
        return;
      }
    var text = object_value;
    var first = text.indexOf("/");
    if (first != -1) text = text.substring(0, first) + "." + text.substring(first + 1);
    else first = text.indexOf(".");
    if (first == -1) return;
    var second = text.indexOf("/", first + 1);
    if (second != -1) text = text.substring(0, second) + "." + text.substring(second + 1);
    else second = text.indexOf(".", first + 1);
    if (second == -1 || second == text.length - 1) return;
    var blank = text.indexOf(" ", second + 1);
    if (blank == -1 || blank == text.length - 1) return;
    var day = text.substring(0, first);
    var month = text.substring(first + 1, second);
    var year = text.substring(second + 1, blank);
    var colon = text.indexOf(":", blank + 1);
    if (colon == -1) return;
    var colon2 = text.indexOf(":", colon + 1);
    var hours = text.substring(blank + 1, colon);
    var minutes = colon2 == -1 ? text.substring(colon + 1) : text.substring(colon + 1, colon2);
    var seconds = "0";
    if (!_fw_isfieldpart(month, 1, 12)) return;
    if (!_fw_isfieldpart(year, 0, null)) return;
    if (!_fw_isfieldpart(day, null, null)) return;
    if (!_fw_isday(year, month, day)) return;
    if (!_fw_isfieldpart(hours, 0, 23)) return;
    if (!_fw_isfieldpart(minutes, 0, 59)) return;
    if (colon2 != -1)
      {
        seconds = text.substring(colon2 + 1);
        if (!_fw_isfieldpart(seconds, 0, 59)) return;
      }
    this.date.setFullYear(parseInt(year, 10), parseInt(month, 10) - 1, parseInt(day, 10));
    this.date.setHours(parseInt(hours, 10), parseInt(minutes, 10), parseInt(seconds, 10), 0);
    this.error = false;
  }
)",
};

std::string WithCrLf(const char* source) {
  std::string text;
  for (const char* p = source; *p != '\0'; ++p) {
    if (*p == '\n') text += '\r';
    text += *p;
  }
  return text;
}

}  // namespace

const std::string& FormScriptBlockText(FormScriptBlock block) {
  static const std::array<std::string, kFormScriptBlockCount> kBlocks = [] {
    std::array<std::string, kFormScriptBlockCount> blocks;
    for (int i = 0; i < kFormScriptBlockCount; ++i) blocks[i] = WithCrLf(kBlockSources[i]);
    return blocks;
  }();
  return kBlocks[static_cast<size_t>(block)];
}

std::string FormScriptLibraryText() {
  std::string text;
  for (int i = 0; i < kFormScriptBlockCount; ++i) {
    text += FormScriptBlockText(static_cast<FormScriptBlock>(i));
  }
  return text;
}

}  // namespace dv
