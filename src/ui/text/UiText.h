#pragma once
// Text on screen: the program's messages from the current resource module, and model text
// (ANSI bytes of a Windows code page) turned into QString and back.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "env/Format.h"
#include "ui/text/ResStringId.h"

namespace localizer {

// The message of the current resource module (empty when it has none).
QString ResStr(TResStringId id);
// The message formatted as Delphi's Format does; text arguments are UTF-8 (see Utf8).
QString ResFormat(TResStringId id, std::initializer_list<FormatArg> args);

std::string Utf8(const QString& text);
QString FromUtf8(std::string_view text);

QString AnsiToQString(unsigned codePage, std::string_view text);
// The bytes of the text in the code page; nullopt when the code page cannot hold every character.
std::optional<std::string> QStringToAnsi(unsigned codePage, const QString& text);
// The characters of the text that the code page cannot hold, each once, in order.
QString UnrepresentableCharacters(unsigned codePage, const QString& text);

// Texts in the system ANSI code page (language names, texts from projects).
QString SystemAnsiToQString(std::string_view text);
// A message of the model: UTF-8 where it is valid UTF-8 (file names on this system), else ANSI.
QString MessageText(std::string_view text);

}  // namespace localizer
