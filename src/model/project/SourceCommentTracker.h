#pragma once
// Tracks the comments of a project source token by token, for readers that go through it with
// the form-text tokenizer: "{" ... "}", "(*" ... "*)" and "//" to the end of the line.
namespace localizer {

class SourceCommentTracker {
public:
    void See(char token, int line) {
        if (token == '{') ++depth_;
        if (token == '}') --depth_;
        if (token == '*' && previous_ == '(') ++depth_;
        if (token == ')' && previous_ == '*') --depth_;
        if (token == '/' && previous_ == '/') commentLine_ = line;
        previous_ = token;
    }
    // True when a token on the line, seen last, lies outside every comment.
    bool Outside(int line) const { return depth_ == 0 && line != commentLine_; }

private:
    int depth_ = 0;
    int commentLine_ = -1;
    char previous_ = 0;
};

}  // namespace localizer
