/*
 * Splits a byte view into tokens one call at a time: line ends, runs of digits with dashes and
 * dots, identifiers, the two-byte brackets "(*" and "*)", space runs when blanks are kept, and
 * single other bytes. Each NextToken call replaces the token and its kind.
 */
#include "restools/TZRParser.h"

namespace localizer {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

}  // namespace

// Reading the first token here means Token is valid right after construction.
TZRParser::TZRParser(std::string_view Stream) : input_(Stream) { NextToken(); }

template <typename Predicate>
void TZRParser::TakeRun(Predicate accepts) {
    const size_t start = position_;
    while (position_ < input_.size() && accepts(input_[position_])) ++position_;
    token_.assign(input_.substr(start, position_ - start));
    tokenKind_ = tkToken;
}

void TZRParser::NextToken() {
    if (!keepBlanks_)
        while (position_ < input_.size() && (input_[position_] == ' ' || input_[position_] == '\0')) ++position_;
    token_.clear();
    const char c = Peek();
    switch (c) {
        case '\0':
            tokenKind_ = tkEndOfInput;
            return;
        case '\n':
        case '\r':
            ++position_;
            // "\r\n" counts as one line end, so lines are not counted twice.
            if (c == '\r' && Peek() == '\n') ++position_;
            tokenKind_ = tkEndOfLine;
            ++lineNumber_;
            return;
        case ' ':
            TakeRun([](char b) { return b == ' '; });
            return;
        case '(':
        case '*': {
            const char second = c == '(' ? '*' : ')';
            // A lone '(' or '*' is a one-byte token; "*)" is taken as a pair only when ')'
            // directly follows.
            const size_t length = Peek(1) == second ? 2 : 1;
            token_.assign(input_.substr(position_, length));
            position_ += length;
            tokenKind_ = tkToken;
            return;
        }
        default:
            if (c == '-' || IsDigit(c)) {
                // A run such as "-1.5" or "12-3" is taken whole; its shape as a number is not
                // checked.
                TakeRun([](char b) { return b == '-' || b == '.' || IsDigit(b); });
            } else if (IsLetter(c)) {
                TakeRun([](char b) { return IsLetter(b) || IsDigit(b); });
            } else {
                token_.assign(1, c);
                ++position_;
                tokenKind_ = tkToken;
            }
    }
}

}  // namespace localizer
