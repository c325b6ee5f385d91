#pragma once
// The Windows code page a font character set shows text in.
namespace localizer {

// The code page of Font.Charset; for DEFAULT_CHARSET and SYMBOL_CHARSET the given code page of
// the language; ANSI_CHARSET is the system's ANSI code page, OEM_CHARSET its OEM code page.
unsigned FontCharsetCodePage(int charset, unsigned languageCodePage);

}  // namespace localizer
