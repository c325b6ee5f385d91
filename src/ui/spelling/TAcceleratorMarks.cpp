/*
 * Strips the accelerator marks from a text, moves their places along with each spelling correction
 * in Follow, and puts them back in Restore. Follow must be called in the order the corrections
 * were made.
 */
#include "ui/spelling/TAcceleratorMarks.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace localizer {
namespace {

bool SameLetter(char16_t a, char16_t b) { return u_foldCase(a, U_FOLD_CASE_DEFAULT) == u_foldCase(b, U_FOLD_CASE_DEFAULT); }

// Where in the replacement the character that was at offset of the word lies; nearest first,
// an earlier place before a later one at the same distance.
size_t PlaceInReplacement(const TTextCorrection& correction, size_t offset) {
    const char16_t letter = correction.Word[offset];
    const size_t size = correction.Replacement.size();
    for (size_t distance = 0; distance < size; ++distance) {
        if (offset >= distance && offset - distance < size && SameLetter(correction.Replacement[offset - distance], letter))
            return offset - distance;
        if (offset + distance < size && SameLetter(correction.Replacement[offset + distance], letter))
            return offset + distance;
    }
    return std::min(offset, size);
}

}  // namespace

// Of a doubled "&&", the second "&" is taken as a mark: "A&&B" gives plain "A&B" with a mark at 2,
// which Restore turns back into "A&&B".
TAcceleratorMarks::TAcceleratorMarks(std::u16string text, bool strip) : plain_(std::move(text)) {
    if (!strip) return;
    for (size_t i = 0; i + 1 < plain_.size(); ++i) {
        if (plain_[i] != u'&' || plain_[i + 1] == u'&') continue;
        plain_.erase(i, 1);
        marks_.push_back(i);
    }
}

void TAcceleratorMarks::Follow(const TTextCorrection& correction) {
    const size_t end = correction.Start + correction.Word.size();
    for (size_t& mark : marks_) {
        if (mark < correction.Start) continue;
        // A mark at or past the word's end shifts by the length difference, while a mark inside
        // the word is placed again. Example: "teh" at 4 is replaced by "the", so a mark at 5
        // (before "e") moves to 4 + 2 = 6.
        if (mark >= end)
            mark = mark - correction.Word.size() + correction.Replacement.size();
        else
            mark = correction.Start + PlaceInReplacement(correction, mark - correction.Start);
    }
    // Marks placed again inside a word can pass one another, so sorting restores the ascending
    // order.
    std::sort(marks_.begin(), marks_.end());
}

std::u16string TAcceleratorMarks::Restore(std::u16string corrected) const {
    // Inserting from the last mark backwards keeps the places of earlier marks valid; a place past
    // the end of the corrected text is clamped to that end.
    for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) corrected.insert(std::min(*mark, corrected.size()), 1, u'&');
    return corrected;
}

}  // namespace localizer
