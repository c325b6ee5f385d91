#pragma once
// The arguments a Delphi Format string takes: "%" [index ":"] ["-"] [width] ["." precision] type,
// where width and precision may be "*" (an integer argument of their own), and "%%" is a percent
// sign. An index moves the argument counter; the following directives go on from there.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace localizer {

// What an argument must be: the types d, u, x take integers; e, f, g, n, m floating-point
// numbers; s strings; p pointers; a "*" takes an integer.
enum class TFormatArgKind { akInteger, akFloat, akString, akPointer };

struct TFormatArgUse {
    TFormatArgKind Kind;
    std::string Directive;  // the first directive that uses the argument ("%0:s", "%*d" for its width)
};

struct TFormatArguments {
    std::map<int, TFormatArgUse> Arguments;  // by argument index
    bool Indexed = false;                     // some directive names its argument index
    // The first use of an argument whose kind differs from an earlier use ("%0:d" after "%0:s").
    std::optional<std::string> Conflict;
};

// Nothing when the text is not a valid format string (a "%" without a known type after it).
std::optional<TFormatArguments> FormatArgumentsOf(std::string_view text);

// "an integer", "a floating-point number", "a string", "a pointer".
const char* FormatArgKindName(TFormatArgKind kind);

}  // namespace localizer
