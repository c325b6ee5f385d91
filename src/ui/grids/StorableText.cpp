/*
 * Converts typed text to the bytes of a code page. Text the code page cannot represent raises
 * EConvertError naming the code page and the offending characters, instead of being stored
 * lossily.
 */
#include "ui/grids/StorableText.h"

#include <optional>

#include "env/Exception.h"
#include "ui/UiStrings.h"
#include "ui/text/UiText.h"

namespace localizer {

std::string StorableText(unsigned codePage, const QString& text) {
    std::optional<std::string> bytes = QStringToAnsi(codePage, text);
    if (!bytes)
        throw EConvertError(Utf8(ResFormat(TDBGrid_SCannotStore, {codePage, Utf8(UnrepresentableCharacters(codePage, text))})));
    return *bytes;
}

}  // namespace localizer
