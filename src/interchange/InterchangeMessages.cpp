#include "interchange/InterchangeMessages.h"

#include "env/SystemCodePages.h"
#include "model/exchange/ExchangeFileEncoding.h"

namespace localizer {

std::string MessageText(std::string_view utf8) { return Utf8ToAnsiBestFit(SystemAnsiCodePage(), utf8); }

}  // namespace localizer
