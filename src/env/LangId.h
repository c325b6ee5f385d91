#pragma once
// Windows language identifiers: primary language in the low 10 bits, sublanguage in the next 6.
#include <cstdint>

namespace localizer {

using LangID = uint32_t;

constexpr uint32_t PrimaryLangId(LangID id) { return id & 0x3FF; }
constexpr uint32_t SubLangId(LangID id) { return (id >> 10) & 0x3F; }
constexpr LangID MakeLangId(uint32_t primary, uint32_t sub) { return (primary | (sub << 10)) & 0xFFFF; }

}  // namespace localizer
