/*
 * Checks a translation's length in UTF-16 code units against kMaxTranslationLength and reports a
 * longer text in an error box through Questions().
 */
#include "ui/shared/TranslationLength.h"

#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/text/UiText.h"

namespace localizer {

bool AcceptTranslationLength(const QString& text) {
    if (text.size() <= kMaxTranslationLength) return true;
    Questions().MessageDlg(ResFormat(TfrmTranslationPack_STextTooLong, {text.size(), kMaxTranslationLength}),
                           TMsgDlgType::mtError, mbOK);
    return false;
}

}  // namespace localizer
