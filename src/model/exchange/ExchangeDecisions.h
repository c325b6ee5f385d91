#pragma once
// The questions of merging translations from a file into the project and the answers that steer
// the merge: confirmations until one is answered "All", a Cancel stops it.
#include <optional>
#include <string>
#include <string_view>

#include "model/exchange/ExchangeQuestions.h"

namespace localizer {

class TCHValue;
class TComponentHelper;

// The item that a path from a file names; nullptr when there is none or the path is malformed.
TCHValue* FindItemValue(TComponentHelper& root, std::string_view path);

class TExchangeDecisions {
public:
    explicit TExchangeDecisions(TExchangeQuestions& questions) : questions_(questions) {}

    // Whether to take an item's translation: asks while confirmations are wanted when the file's
    // original differs from the project's (other than in letter case) or the item is protected;
    // an item without a question is accepted.
    bool Accepted(const std::string& projectOriginal, const std::optional<std::string>& fileOriginal, bool excluded);
    // Whether the translation is a valid value of the item (IsValidNumericValue); when it is not,
    // a warning names the value, the item and the form, and the translation is not taken.
    bool ValueAccepted(const TCHValue& value, const std::string& translation, const std::string& path,
                       const std::string& form);
    // A warning with OK and Cancel.
    void Warn(const std::string& message);
    bool Cancelled() const { return cancelled_; }

private:
    TExchangeQuestions& questions_;
    bool confirm_ = true;
    bool cancelled_ = false;
};

}  // namespace localizer
