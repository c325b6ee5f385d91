/*
 * Shortens UTF-8 text for messages and converts it to the system ANSI code page.
 */
#include "interchange/InterchangeMessages.h"

#include "env/SystemCodePages.h"
#include "model/exchange/ExchangeFileEncoding.h"

namespace localizer {

std::string AnsiMessageText(std::string_view utf8) {
    if (utf8.size() <= kMaxMessageText) return Utf8ToAnsiBestFit(SystemAnsiCodePage(), utf8);
    size_t cut = kMaxMessageText;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return Utf8ToAnsiBestFit(SystemAnsiCodePage(), utf8.substr(0, cut)) + "...";
}

}  // namespace localizer
