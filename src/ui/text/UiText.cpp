/*
 * Turns the program's messages and model text into QString and back. Messages come from the
 * current resource module and are formatted through UTF-8. Model text is ANSI bytes of a Windows
 * code page and is converted through UTF-16. The reverse direction first checks that every
 * character survives a round trip.
 */
#include "ui/text/UiText.h"

#include <QStringDecoder>

#include "env/CodePage.h"
#include "env/SystemCodePages.h"
#include "ui/resources/ProgramResources.h"

namespace localizer {

QString ResStr(TResStringId id) {
    const std::u16string text = CurrentResourceModule().LoadString(id.Value);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The message is formatted as UTF-8 and decoded again, so text arguments must be UTF-8 too.
QString ResFormat(TResStringId id, std::initializer_list<FormatArg> args) {
    return FromUtf8(Format(Utf8(ResStr(id)), args));
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString AnsiToQString(unsigned codePage, std::string_view text) {
    const std::u16string wide = AnsiToWide(codePage, text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::optional<std::string> QStringToAnsi(unsigned codePage, const QString& text) {
    // Refusing here keeps WideToAnsi from putting substitute characters into the bytes.
    if (!UnrepresentableCharacters(codePage, text).isEmpty()) return std::nullopt;
    const std::u16string wide(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    return WideToAnsi(codePage, wide);
}

QString UnrepresentableCharacters(unsigned codePage, const QString& text) {
    QString missing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, and a high surrogate at the end is tested
        // alone. NUL is never reported.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const std::u16string wide(reinterpret_cast<const char16_t*>(character.utf16()),
                                  static_cast<size_t>(character.size()));
        // A character the code page holds comes back unchanged; a best fit or "?" does not.
        if (character != QChar(0) && AnsiToQString(codePage, WideToAnsi(codePage, wide)) != character &&
            !missing.contains(character))
            missing += character;
    }
    return missing;
}

QString SystemAnsiToQString(std::string_view text) { return AnsiToQString(SystemAnsiCodePage(), text); }

QString MessageText(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // Text that is not valid UTF-8 is decoded in the system ANSI code page instead of keeping the
    // lossy UTF-8 result.
    return decoder.hasError() ? SystemAnsiToQString(text) : decoded;
}

}  // namespace localizer
