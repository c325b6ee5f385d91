/*
 * Parses a Delphi Format string into the arguments its directives take, keyed by argument index.
 * It also notes whether any directive names an index, and the first clash of kinds. A
 * DirectiveReader scans the text once: at each "%", Directive steps over index, flag, width and
 * precision and stops on the type letter, then Use records the arguments. One counter, next_, is
 * shared by all directives, so an explicit index moves where later unindexed directives go on. Any
 * "%" without a known type makes the whole result empty.
 */
#include "check/FormatArguments.h"

#include <cctype>
#include <vector>

namespace localizer {
namespace {

// Case does not matter: 'd' and 'D' both give akInteger. Any other character gives nothing, which
// makes Read fail for the whole string.
std::optional<TFormatArgKind> KindOfType(char type) {
    switch (std::toupper(static_cast<unsigned char>(type))) {
        case 'D': case 'U': case 'X': return TFormatArgKind::akInteger;
        case 'E': case 'F': case 'G': case 'N': case 'M': return TFormatArgKind::akFloat;
        case 'S': return TFormatArgKind::akString;
        case 'P': return TFormatArgKind::akPointer;
        default: return std::nullopt;
    }
}

class DirectiveReader {
public:
    explicit DirectiveReader(std::string_view text) : text_(text) {}

    std::optional<TFormatArguments> Read() {
        for (size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] != '%') continue;
            // A doubled "%" is a literal percent sign; i skips the second one so it does not start
            // a directive.
            if (i + 1 < text_.size() && text_[i + 1] == '%') {
                ++i;
                continue;
            }
            const size_t start = i;
            // Directive leaves i on the type letter, so the substring from start through i is the
            // whole directive, e.g. "%0:s" or "%*d".
            if (!Directive(++i)) return std::nullopt;
            Use(text_.substr(start, i - start + 1));
        }
        return result_;
    }

private:
    // Reads digits or "*" at i; -1 when there are none. A "*" is an integer argument.
    int Number(size_t& i) {
        if (i < text_.size() && text_[i] == '*') {
            ++i;
            // A star takes the next index at once, before the directive's own argument, so "%*d"
            // uses index 0 for the width and index 1 for the value.
            stars_.push_back(next_++);
            return 0;
        }
        // -1 means no digits; the first digit turns it into 0 before digits are added, so "12"
        // gives 12 and no digits gives -1.
        int n = -1;
        for (; i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])); ++i)
            n = (n < 0 ? 0 : n * 10) + (text_[i] - '0');
        return n;
    }

    // Leaves i at the type letter.
    bool Directive(size_t& i) {
        stars_.clear();
        const size_t numberStart = i;
        int number = Number(i);
        if (i < text_.size() && text_[i] == ':') {
            // An index must be plain digits: ":" with no number before it, or "*:", fails the
            // string.
            if (number < 0 || text_[numberStart] == '*') return false;
            // Later unindexed directives go on from this index: in "%1:s %s" the "%s" takes
            // argument 2.
            next_ = number;
            stars_.clear();
            result_.Indexed = true;
            ++i;
            number = -1;
        }
        // When the first number was not an index, it was already the width, which may be a star
        // since a star returns 0. Only after an index, or when there was no number, are the "-"
        // flag and the width read here.
        if (number < 0) {
            if (i < text_.size() && text_[i] == '-') ++i;
            Number(i);
        }
        if (i < text_.size() && text_[i] == '.') {
            ++i;
            Number(i);
        }
        // Text that ends inside a directive, such as a trailing "%" or "%5", fails.
        if (i >= text_.size()) return false;
        kind_ = KindOfType(text_[i]);
        return kind_.has_value();
    }

    void Use(std::string_view directive) {
        // Star arguments are recorded as integers first, in order; then the directive's own kind
        // takes next_ and advances it.
        for (int star : stars_) Record(star, TFormatArgKind::akInteger, directive);
        Record(next_++, *kind_, directive);
    }

    void Record(int index, TFormatArgKind kind, std::string_view directive) {
        auto [use, isNew] = result_.Arguments.emplace(index, TFormatArgUse{kind, std::string(directive)});
        // A repeated index keeps its first use. Only the first later directive whose kind differs
        // from that stored use becomes Conflict: "%0:s %0:d" records "%0:d".
        if (!isNew && use->second.Kind != kind && !result_.Conflict) result_.Conflict = std::string(directive);
    }

    std::string_view text_;
    TFormatArguments result_;
    int next_ = 0;
    std::vector<int> stars_;
    std::optional<TFormatArgKind> kind_;
};

}  // namespace

std::optional<TFormatArguments> FormatArgumentsOf(std::string_view text) { return DirectiveReader(text).Read(); }

const char* FormatArgKindName(TFormatArgKind kind) {
    switch (kind) {
        case TFormatArgKind::akInteger: return "an integer";
        case TFormatArgKind::akFloat: return "a floating-point number";
        case TFormatArgKind::akString: return "a string";
        case TFormatArgKind::akPointer: return "a pointer";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

}  // namespace localizer
