#pragma once
// Error classes. Every error the tool reports carries the user-readable message.
#include <exception>
#include <string>

namespace localizer {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

#define LOCALIZER_DECLARE_ERROR(Name, Base)            \
    class Name : public Base {                         \
    public:                                            \
        using Base::Base;                              \
    }

// A text that does not convert to a number, or a bad format string.
LOCALIZER_DECLARE_ERROR(EConvertError, Exception);
// File could not be opened, read or written.
LOCALIZER_DECLARE_ERROR(EFileError, Exception);

}  // namespace localizer
