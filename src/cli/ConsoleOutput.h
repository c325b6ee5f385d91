#pragma once
// Writes lines of ANSI text (system code page) to a stream as UTF-8.
#include <ostream>
#include <string_view>

namespace localizer {

class ConsoleOutput {
public:
    explicit ConsoleOutput(std::ostream& stream) : stream_(stream) {}

    void Line(std::string_view ansiText = {});
    void Utf8Line(std::string_view utf8Text);

private:
    std::ostream& stream_;
};

}  // namespace localizer
