#pragma once
// Comparison of ANSI texts without regard to case (AnsiSameText).
#include <string>
#include <string_view>

namespace localizer {

class CaselessAnsiText {
public:
    CaselessAnsiText(unsigned codePage, std::string_view text);
    bool Matches(std::string_view other) const;

private:
    std::u16string Folded(std::string_view text) const;

    unsigned codePage_;
    std::u16string folded_;
};

}  // namespace localizer
