#pragma once
// Delphi-style Format: "%" [index ":"] ["-"] [width] ["." precision] type,
// with the types d u x e f g n m p s and "%%". Hexadecimal digits are upper case.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace localizer {

class FormatArg {
public:
    using Value = std::variant<int64_t, uint64_t, double, std::string_view, const void*>;

    FormatArg(int v) : value_(int64_t{v}) {}
    FormatArg(long v) : value_(int64_t{v}) {}
    FormatArg(long long v) : value_(int64_t{v}) {}
    FormatArg(unsigned v) : value_(uint64_t{v}) {}
    FormatArg(unsigned long v) : value_(uint64_t{v}) {}
    FormatArg(unsigned long long v) : value_(uint64_t{v}) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string_view(v)) {}
    FormatArg(const std::string& v) : value_(std::string_view(v)) {}
    FormatArg(std::string_view v) : value_(v) {}
    FormatArg(const void* v) : value_(v) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

// Raises EConvertError "Format '%s' invalid or incompatible with argument"
// or "No argument for format '%s'" as Delphi does.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace localizer
