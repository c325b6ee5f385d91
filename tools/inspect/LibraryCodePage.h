#pragma once
// The code page in which a library's forms hold their texts: a form resource's own language
// when it names one, else the library's language.
#include <optional>
#include <string>
#include <string_view>

namespace localizer {

// The library's code page: that of the first translation of its version resource (or the ANSI
// code page of that translation's language), else the ANSI code page of the language its file
// extension names (Orders.DEU, Orders.RUS), else the system's.
unsigned LibraryCodePage(const std::string& fileName, std::optional<std::string_view> versionResource);

// The ANSI code page of the resource's language; the library's for a neutral resource.
unsigned ResourceCodePage(int resourceLanguage, unsigned libraryCodePage);

}  // namespace localizer
