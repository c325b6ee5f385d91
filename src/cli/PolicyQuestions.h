#pragma once
// Answers the questions of reading an exchange file by a fixed policy and prints each question
// with its answer, so a build log shows what was decided.
#include "cli/ConsoleOutput.h"
#include "model/exchange/ExchangeQuestions.h"

namespace localizer {

enum class TAnswerPolicy {
    apYes,     // accept everything: "All" to the first confirmation, OK to warnings
    apNo,      // reject every doubtful line, OK to warnings
    apCancel,  // stop at the first question
};

class TPolicyQuestions : public TExchangeQuestions {
public:
    TPolicyQuestions(ConsoleOutput& out, TAnswerPolicy policy) : out_(out), policy_(policy) {}

    TModalResult Warning(const std::string& message) override;
    TModalResult Confirmation(const std::string& message) override;

private:
    TModalResult Report(const std::string& message, TModalResult answer);

    ConsoleOutput& out_;
    TAnswerPolicy policy_;
};

}  // namespace localizer
