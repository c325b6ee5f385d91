#pragma once
// The message a call raises, for tests of error texts.
#include <string>

#include "env/Exception.h"

namespace localizer::testing {

// The message of the Exception the call raises, or "no error".
template <typename Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "no error";
}

}  // namespace localizer::testing
