// Named limits of dvcedit's designer: growth steps, buffer sizes, version numbers and the
// bounds that keep the readers and the translator safe, each with its reason.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/limits.h"

namespace dv {

// Versions the exports answer.
inline constexpr uint32_t kDvceditDllVersion = 0x20000;  // GetDllVersion
inline constexpr uint32_t kDvceditVersion = 0x70000;     // get_dvcedit_version

// Texts handed to the environment (lists, connector texts) grow in steps of this many bytes.
inline constexpr size_t kProcessTextGrowth = 512;

// The connector's own text and the texts the reader builds grow in steps of this size.
inline constexpr size_t kConnectorTextGrowth = 512;

// StringBuilder grows by the appended length rounded down to this multiple, plus this.
inline constexpr size_t kStringBuilderGrowth = 256;

// Lines of profile-style texts (selectors) are read in pieces of at most this many bytes;
// the rest of a longer line is dropped.
inline constexpr int kIniLineMax = 4095;

// The value of one selector entry's object is read into a buffer of this size.
inline constexpr int kSelectorObjectBuffer = 256;
// The selector's submit name is read into a buffer of this size.
inline constexpr int kSelectorValueBuffer = 2048;

// The marker that ReadIniValueOrKeys gives for a missing key of a selector.
inline constexpr const char kIniMissingMarker[] = "!@#$NONE$#@!";

// Object names: at most 31 bytes (the kernel's fixed field), plus the NUL.
inline constexpr int kDesignerNameMax = kObjectNameMax;
inline constexpr int kDesignerNameBuffer = kObjectNameField;

// The stored definition header that the kernel writes in front of a WWW object's text.
inline constexpr size_t kDefinitionHeaderLength = 46;

// A definition shorter than this (header included) is classified as a template.
inline constexpr size_t kShortestClassifiedDefinition = 14;

// Referenced WWW objects: one packed entry is 6 bytes (16-bit number, 32-bit kind).
inline constexpr size_t kChildObjectEntrySize = 6;
// A linked object name of this many bytes or more is skipped.
inline constexpr size_t kLinkedNameLimit = 32;

// The translator refuses expressions nested deeper than this (parentheses, indices and
// operator chains, which nest to the right): deep enough for any condition a person writes,
// shallow enough that the recursive reader never exhausts the stack.
inline constexpr int kTranslatorNestingMax = kExpressionNestingMax;

// The "Version" of a registered database must be at least this number to be listed.
inline constexpr long kRegisteredDatabaseMinVersion = 5;
// Subkey names of registered databases and their "Version" values are read up to these.
inline constexpr size_t kDatabaseNameMax = 32;
inline constexpr size_t kDatabaseVersionMax = 10;

// Lists of the designer's list box show at most these many characters of a statement's line.
inline constexpr size_t kListBoxLineMax = 240;
inline constexpr size_t kListBoxProjectMax = 246;

// The INSERT wizard keeps this many bytes of an attribute's value (its 65-byte field).
inline constexpr size_t kInsertValueMax = 64;
// A host parameter name the INSERT wizard writes: the kernel compares no more bytes.
inline constexpr size_t kInsertParameterMax = 18;

}  // namespace dv
