/*
 * Converts a UTF-8 exchange file to ANSI text line by line. Sections, comments, header lines and
 * item fields are converted to the system code page with best fit. Only an item's translation must
 * convert exactly: to the language code page, or to the system code page when it repeats the
 * original. Every item that fails is collected, and Take then throws a single EExchangeFileError
 * listing them all; otherwise it returns the text with CRLF line ends.
 */
#include "model/exchange/ExchangeFileEncoding.h"

#include <optional>
#include <vector>

#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "env/Utf8Text.h"
#include "model/exchange/ExchangeFileLines.h"
#include "model/exchange/ExchangeFileMessages.h"
#include "model/exchange/ExchangeFileReader.h"

namespace localizer {
namespace {

std::optional<std::string> ExactAnsi(unsigned codePage, std::string_view utf8) {
    return WideToAnsiExact(codePage, Utf8ToWide(utf8));
}

class Utf8ExchangeConversion {
public:
    Utf8ExchangeConversion(unsigned systemCodePage, unsigned languageCodePage, const TRepeatsOriginal& repeatsOriginal)
        : system_(systemCodePage), language_(languageCodePage), repeatsOriginal_(repeatsOriginal) {}

    void Line(std::string_view line) {
        // section_ follows the latest section line, and section lines themselves are never item
        // lines.
        if (IsExchangeSection(line)) section_ = line;
        if (!IsItemLine(line)) return Append(Utf8ToAnsiBestFit(system_, line));
        // The translation is the third field: between the second and the third tab.
        const size_t first = line.find('\t');
        const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        // A line with fewer than two tabs is converted whole.
        if (second == std::string_view::npos) return Append(Utf8ToAnsiBestFit(system_, line));
        const size_t third = line.find('\t', second + 1);
        // The translation runs to the third tab or to the end of the line:
        // "Name\tOrig\tTrans\tRest" gives "Trans".
        const std::string_view translation = line.substr(second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1);
        // A translation that repeats the original is the original, in the system's code page.
        const bool original = translation == line.substr(first + 1, second - first - 1) ||
                              (repeatsOriginal_ && repeatsOriginal_(ExchangeSectionName(*section_), ExchangeField(line, 1), translation));
        // A failed exact conversion is recorded, and the line is still written with an empty
        // translation so every failure is collected.
        const std::optional<std::string> ansiTranslation = ExactAnsi(original ? system_ : language_, translation);
        if (!ansiTranslation) refused_.push_back(Utf8ToAnsiBestFit(system_, ExchangeSectionName(*section_)) + ": " +
                                                 Utf8ToAnsiBestFit(system_, ExchangeField(line, 1)));
        std::string converted = Utf8ToAnsiBestFit(system_, line.substr(0, second + 1)) + ansiTranslation.value_or("");
        // The rest of the line is kept from the third tab on, including that tab.
        if (third != std::string_view::npos) converted += Utf8ToAnsiBestFit(system_, line.substr(third));
        Append(converted);
    }

    std::string Take() {
        if (!refused_.empty()) {
            std::string items;
            for (const std::string& item : refused_) items += "\r\n" + item;
            // The message names the language code page, then each refused item on its own line.
            throw EExchangeFileError(Format(STranslationsOutsideCodePage, {static_cast<int>(language_)}) + items);
        }
        return std::move(text_);
    }

private:
    bool IsItemLine(std::string_view line) const {
        // The header section name is compared without letter case.
        return section_ && !SameText(*section_, kExchangeHeaderSection) && !line.empty() &&
               !IsExchangeComment(line) && !IsExchangeSection(line);
    }
    void Append(const std::string& line) { text_ += line + "\r\n"; }

    unsigned system_, language_;
    const TRepeatsOriginal& repeatsOriginal_;
    std::optional<std::string_view> section_;
    std::vector<std::string> refused_;
    std::string text_;
};

}  // namespace

std::string Utf8ToAnsiBestFit(unsigned codePage, std::string_view utf8) {
    const std::u16string wide = Utf8ToWide(utf8);
    std::optional<std::string> exact = WideToAnsiExact(codePage, wide);
    // An exact conversion is tried first; otherwise characters are converted with best fit.
    return exact ? *exact : WideToAnsi(codePage, wide);
}

bool IsUtf8ExchangeText(std::string_view text) {
    // A byte order mark alone is enough to treat the text as UTF-8.
    return text.starts_with(kUtf8ByteOrderMark) || IsMultiByteUtf8(text);
}

std::string ExchangeTextFromUtf8(std::string_view text, unsigned systemCodePage, unsigned languageCodePage,
                                 const TRepeatsOriginal& repeatsOriginal) {
    // The byte order mark is removed so it does not become part of the first line.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    Utf8ExchangeConversion conversion(systemCodePage, languageCodePage, repeatsOriginal);
    for (std::string_view line : TrimmedExchangeLines(text)) conversion.Line(line);
    return conversion.Take();
}

}  // namespace localizer
