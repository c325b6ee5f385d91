#pragma once
// The questions that reading an exchange file asks: the interactive program shows message
// boxes, the console program answers by a policy, tests answer from a script.
#include <string>

namespace localizer {

// The buttons of the boxes.
enum class TModalResult { mrOk, mrCancel, mrYes, mrNo, mrAll };

class TExchangeQuestions {
public:
    virtual ~TExchangeQuestions() = default;
    // A warning with the buttons OK and Cancel; answers mrOk or mrCancel.
    virtual TModalResult Warning(const std::string& message) = 0;
    // A confirmation with the buttons Yes, No, Cancel and All; answers one of those four.
    virtual TModalResult Confirmation(const std::string& message) = 0;
};

}  // namespace localizer
