// Named limits of the dvcgi values module: typed values, their text forms, the variables of a
// request and the decoding of request forms, each with the reason it exists.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {

// ---- Typed values ----

// Bytes of the payload of a fixed-size value (the largest fixed kinds, Real and BigInt, use
// 8; the record reserves 16 as the kernel's value records do).
inline constexpr size_t kFixedPayloadSize = 16;

// SetString and SetStringN give a String below this capacity and a Text from it on.
inline constexpr uint32_t kStringCapacityLimit = 255;

// Block in which values kept in temporary files are copied and appended.
inline constexpr size_t kValueFileBlock = 65535;

// Prefix of the names of the temporary files that hold texts and Blob data.
inline constexpr const char kValueFilePrefix[] = "dvi";

// Characters of a text that TextToBigInt hands to the kernel's parser.
inline constexpr size_t kBigIntTextMax = 31;

// Largest text or Blob a value holds: every length and capacity stays a 32-bit number and
// capacity + 1 never wraps.
inline constexpr uint32_t kValueLengthMax = 0x7FFFFFFEu;

// ---- Text forms ----

// Bytes of the buffer the kernel's formatters write a number, date or time into.
inline constexpr size_t kFormatBufferSize = 128;

// Format argument that selects the default text form of a kind.
inline constexpr int32_t kDefaultFormat = 0x7FFFFFFF;
// Default format of Money and Real; the fixed money forms with 0, 1 and 2 decimals.
inline constexpr int32_t kRealDefaultFormat = -3;
inline constexpr int32_t kMoneyFixed0 = -100;
inline constexpr int32_t kMoneyFixed2 = -102;
// Defaults of Date, Time and Timestamp, and the cookie date form.
inline constexpr int32_t kDateDefaultFormat = 1;
inline constexpr int32_t kTimeDefaultFormat = 1;
inline constexpr int32_t kTimestampDefaultFormat = 5;
inline constexpr int32_t kCookieDateFormat = 100;
// Option bits of the string kinds and Char: line breaks to HTML, transliteration to ASCII.
inline constexpr int32_t kFormatNl2br = 1;
inline constexpr int32_t kFormatAscii = 2;

// URL encoding mode that keeps only letters, digits and "_".
inline constexpr int kUrlModeStrict = 1;

// ---- Cursor reading ----

// A string attribute shorter than this (255 characters and a NUL) is read in one call into
// the buffer of its value; a longer value is read whole through its length and part reads.
inline constexpr size_t kStringAttributeBuffer = 256;
// Index that reads a single-valued attribute.
inline constexpr uint16_t kSingleValueIndex = 0xFFFF;

// The blocks of an answer's row arena: the first (a 100-row answer fits in it), and the
// largest, to which each next block doubles.
inline constexpr size_t kRowArenaFirstBlock = 64 * 1024;
inline constexpr size_t kRowArenaBlockMax = 1024 * 1024;

// ---- Variables and the request ----

// Initial capacity and growth step of the arrays of variables, rows, attributes and results.
inline constexpr int kValuesArrayInitial = 10;
inline constexpr int kValuesArrayGrowth = 10;
// Variables of a set from which its storage doubles instead of growing by the step: the
// count of a request's variables is the request's to choose.
inline constexpr int kValuesArrayDoublingFrom = 64;

// Prefix of the variable of a cookie.
inline constexpr const char kCookiePrefix[] = "HTTP_COOKIE_";
// Suffixes of the companion variables of an uploaded file.
inline constexpr const char kFileNameSuffix[] = "_filename";
inline constexpr const char kContentTypeSuffix[] = "_content_type";

}  // namespace dv
