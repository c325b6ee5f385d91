#pragma once
// UTF-8 text: conversion to and from wide (UTF-16) text and recognising it among 8-bit texts.
#include <string>
#include <string_view>

namespace localizer {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Ill-formed sequences become U+FFFD.
std::u16string Utf8ToWide(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::u16string_view text);
// The length of the text's longest well-formed UTF-8 prefix: the text's size when all of it is.
size_t WellFormedUtf8Prefix(std::string_view text);
// Well-formed UTF-8 with at least one multi-byte sequence: an 8-bit text in a Windows code page
// is hardly ever that, and pure ASCII reads the same either way.
bool IsMultiByteUtf8(std::string_view text);

}  // namespace localizer
