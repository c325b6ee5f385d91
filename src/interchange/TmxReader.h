#pragma once
// Reading a TMX 1.4 document unit by unit, without holding the file: libxml2's streaming reader
// walks the document (no DTD loaded, no entities substituted, no network) and each <tu> alone is
// handed to pugixml. The whole document is checked as it goes: well-formed, root <tmx> without
// namespace and version 1.1 to 1.4, a <header> with srclang before the <body>, only <tu> in the body
// and an xml:lang on every <tuv>. A document type that declares entities, and a reference to
// one, are refused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

// Texts in UTF-8; the language as the file writes it.
struct TTmxVariant {
    std::string Language;
    std::string Text;
};

struct TTmxUnit {
    std::vector<TTmxVariant> Variants;
};

struct TTmxHandler {
    // The header's srclang, before the first unit.
    std::function<void(const std::string& sourceLanguage)> Header;
    std::function<void(const TTmxUnit& unit)> Unit;
};

// Raise EInterchangeError naming the file (name) and what is wrong; units before the fault have
// been handed on.
void ReadTmxFile(const std::string& fileName, const TTmxHandler& handler);
void ReadTmxText(std::string_view bytes, const std::string& name, const TTmxHandler& handler);

}  // namespace localizer
