/*
 * Compares UTF-16 text through one ICU collator shared by every call, and turns wide or ANSI text
 * into an integer. The collator is opened on the first call to CompareWideText and kept for the
 * process; when opening fails, its error is kept and each later comparison raises an Exception
 * instead of comparing.
 */
#include "env/WideText.h"

#include <unicode/ucol.h>

#include "env/CodePage.h"
#include "env/Exception.h"
#include "env/StrToInt.h"

namespace localizer {
namespace {

// Keeps the collator together with the error from opening it. The strength is set only after a
// successful open, and the destructor closes whatever ucol_open returned.
struct Collator {
    UCollator* collator = nullptr;
    UErrorCode error = U_ZERO_ERROR;

    Collator() {
        collator = ucol_open("", &error);
        if (U_SUCCESS(error)) ucol_setStrength(collator, UCOL_SECONDARY);
    }
    ~Collator() { ucol_close(collator); }
};

// Cuts the text at its first zero; when there is none, find gives npos and substr keeps the whole
// text.
std::u16string_view UpToZero(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

}  // namespace

std::string InvalidCompareResultMessage(int result, int errorCode, std::u16string_view a, std::u16string_view b) {
    return "INTERNAL ERROR: Invalid CompareStringW-Result: " + std::to_string(result) + "/" +
           std::to_string(errorCode) + " ComparedText: \"" + WideToAnsi(0, a) + "\" and \"" + WideToAnsi(0, b) + "\"";
}

int CompareWideText(std::u16string_view a, std::u16string_view b) {
    static const Collator root;
    a = UpToZero(a);
    b = UpToZero(b);
    if (U_FAILURE(root.error)) throw Exception(InvalidCompareResultMessage(0, root.error, a, b));
    const UCollationResult result = ucol_strcoll(root.collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                 static_cast<int32_t>(b.size()));
    // Folds ICU's three results onto -1, 0 and 1, so callers can rely on those exact values.
    return result == UCOL_LESS ? -1 : result == UCOL_EQUAL ? 0 : 1;
}

int WideTextToInt(std::u16string_view text) {
    std::u16string digits;
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') digits += c;
    // Text made only of white space gives 0 without calling StrToInt.
    if (digits.empty()) return 0;
    return StrToInt(WideToAnsi(0, digits));
}

int WideTextToInt(std::string_view text) { return WideTextToInt(AnsiToWide(0, text)); }

}  // namespace localizer
