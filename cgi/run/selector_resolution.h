// DVS selector resolution: the WWW object that a selector names for the value of the
// pressed submit button.
#pragma once

namespace dv {

class ErrorRecord;
class RequestLog;
class VariableSet;

// The default that tells a missing selector value from a found one.
inline constexpr char kSelectorNoValue[] = "!@#$NONE$#@!";

// Follows the selector `selector_name` one step. `text` is its INI-style text without the
// stored definition header: [Submit] SubmitName names the request variable that carries
// the pressed button, and [DVClist] maps each button value to a WWW object (optionally in
// backquotes). Answers 1 with the object's name in `next` (kObjectNameField bytes), or 0
// after the error has been reported and logged:
//   86 no SubmitName, no such variable, a variable without a value, no line for the value;
//   1  a named object of more than 31 bytes, or one with an open backquote;
//   57 the button value could not be turned into text.
// The log (borrowed, may be null) also gets the information line naming the next object.
[[nodiscard]] int SelectNextObject(const char* selector_name, const char* text,
                                   const VariableSet& variables, ErrorRecord* errors,
                                   RequestLog* log, char* next);

}  // namespace dv
