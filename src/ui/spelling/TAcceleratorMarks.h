#pragma once
// The accelerator marks ("&") of a text, taken out for the spell check and put back into the
// corrected text, so that a correction elsewhere never costs a caption its accelerator.
#include <string>
#include <vector>

#include "ui/spelling/TSpellCheckSession.h"

namespace localizer {

class TAcceleratorMarks {
public:
    // With strip set, deletes every "&" that is not followed by "&", scanning up to the last
    // character: "&Open" -> "Open", "A&&B" -> "A&B", a final "&" stays. Keeps the text otherwise.
    TAcceleratorMarks(std::u16string text, bool strip);

    // The text without its marks.
    const std::u16string& Plain() const { return plain_; }
    // Moves the marks along with a correction of the plain text. A mark inside the corrected word
    // goes before the same letter of the replacement nearest to its place (letter case ignored),
    // else to the same place, at most the replacement's end.
    void Follow(const TTextCorrection& correction);
    // The corrected plain text with the marks put back.
    std::u16string Restore(std::u16string corrected) const;

private:
    std::u16string plain_;
    // Places in the plain text, ascending: a mark goes before the character there.
    std::vector<size_t> marks_;
};

}  // namespace localizer
