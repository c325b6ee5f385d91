/*
 * Converts text from the code page to UTF-16 and case-folds it with ICU. The constructor folds the
 * wanted text once, and Matches folds each other text the same way before comparing.
 */
#include "uilang/CaselessAnsiText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "env/CodePage.h"

namespace localizer {

CaselessAnsiText::CaselessAnsiText(unsigned codePage, std::string_view text)
    : codePage_(codePage), folded_(Folded(text)) {}

bool CaselessAnsiText::Matches(std::string_view other) const { return Folded(other) == folded_; }

std::u16string CaselessAnsiText::Folded(std::string_view text) const {
    const std::u16string wide = AnsiToWide(codePage_, text);
    std::u16string out(wide.size() * 3, u'\0');  // folding turns a unit into three at most
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), wide.data(),
                                         static_cast<int32_t>(wide.size()), U_FOLD_CASE_DEFAULT, &status);
    // If folding fails, the unfolded text is used, so that text is compared with its case
    // unchanged.
    if (U_FAILURE(status)) return wide;
    out.resize(static_cast<size_t>(length));
    return out;
}

}  // namespace localizer
