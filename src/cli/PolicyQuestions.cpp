/*
 * Answers exchange questions without a user. Each question is printed paragraph by paragraph,
 * followed by the answer the policy picks, and that answer is returned.
 */
#include "cli/PolicyQuestions.h"

#include <string_view>

#include "cli/XchgMessages.h"
#include "env/Format.h"

namespace localizer {
namespace {

const char* AnswerName(TModalResult answer) {
    switch (answer) {
        case TModalResult::mrOk: return "OK";
        case TModalResult::mrCancel: return "Cancel";
        case TModalResult::mrYes: return "Yes";
        case TModalResult::mrNo: return "No";
        case TModalResult::mrAll: return "All";
    }
    // A value not listed above gets an empty name.
    return "";
}

}  // namespace

TModalResult TPolicyQuestions::Warning(const std::string& message) {
    // Warnings are answered OK unless the policy is to cancel.
    return Report(message, policy_ == TAnswerPolicy::apCancel ? TModalResult::mrCancel : TModalResult::mrOk);
}

TModalResult TPolicyQuestions::Confirmation(const std::string& message) {
    switch (policy_) {
        // Answering All makes the first confirmation cover the ones that would follow.
        case TAnswerPolicy::apYes: return Report(message, TModalResult::mrAll);
        case TAnswerPolicy::apNo: return Report(message, TModalResult::mrNo);
        case TAnswerPolicy::apCancel: break;
    }
    return Report(message, TModalResult::mrCancel);
}

// The paragraphs of the message (separated by two carriage returns) each as a line, then the answer.
TModalResult TPolicyQuestions::Report(const std::string& message, TModalResult answer) {
    std::string_view rest = message;
    // "A\r\rB" prints "A" in the loop and "B" after it, and a message without "\r\r" is one line.
    for (size_t end; (end = rest.find("\r\r")) != std::string_view::npos; rest.remove_prefix(end + 2))
        out_.Line(rest.substr(0, end));
    out_.Line(rest);
    out_.Line(Format(SAnswer, {AnswerName(answer)}));
    return answer;
}

}  // namespace localizer
