#pragma once
// The small token reader for project and library sources.
#include <cstddef>
#include <string>
#include <string_view>

namespace localizer {

enum TZRTokenKind { tkToken = 1, tkEndOfLine = 2, tkEndOfInput = 3 };

class TZRParser {
public:
    // Reads the first token at once. The bytes stand for the input stream from its position to
    // its end and must outlive the parser.
    explicit TZRParser(std::string_view Stream);

    void NextToken();

    const std::string& Token() const { return token_; }
    int TokenKind() const { return tokenKind_; }
    int LineNumber() const { return lineNumber_; }
    // While set, spaces and zero bytes before a token are not skipped (a run of spaces is a token).
    bool KeepBlanks() const { return keepBlanks_; }
    void SetKeepBlanks(bool keepBlanks) { keepBlanks_ = keepBlanks; }

private:
    char Peek(size_t ahead = 0) const { return position_ + ahead < input_.size() ? input_[position_ + ahead] : '\0'; }
    // The run of bytes from the position that the predicate accepts.
    template <typename Predicate>
    void TakeRun(Predicate accepts);

    std::string_view input_;
    size_t position_ = 0;
    int tokenKind_ = tkEndOfInput;
    int lineNumber_ = 1;
    std::string token_;
    bool keepBlanks_ = false;
};

}  // namespace localizer
