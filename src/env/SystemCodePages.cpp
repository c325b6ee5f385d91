#include "env/SystemCodePages.h"

namespace localizer {

unsigned SystemAnsiCodePage() { return 1252; }
unsigned SystemOemCodePage() { return 850; }

}  // namespace localizer
