#include "model/forms/NumericValue.h"

#include <exception>

#include "env/TStream.h"
#include "model/forms/ObjectTextToResource.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TParser.h"

namespace localizer {
namespace {

// The text is a single token of the expected kind.
bool IsOneNumberToken(const std::string& written, TPropertyType type, char floatType) {
    TStringStream stream(written);
    TParser parser(stream);
    const char token = parser.Token();
    const bool kind = type == ptInteger ? token == toInteger
                                        : (token == toInteger || token == toFloat) && parser.FloatType() == floatType;
    return kind && parser.NextToken() == toEOF;
}

// Raises the form compiler's error when it cannot convert the number (its digits, its range).
void CompileNumber(const std::string& written) {
    TStringStream form("object A: TA\r\n  V = " + written + "\r\nend\r\n");
    std::string binary;
    ObjectTextToBinary(form, binary);
}

}  // namespace

bool IsValidNumericValue(const TCHValue& value, std::string_view text) {
    if (value.PropType != ptInteger && value.PropType != ptFloat) return true;
    std::string written(text);
    if (value.PropType == ptFloat && value.FloatType) written += value.FloatType;
    try {
        if (!IsOneNumberToken(written, value.PropType, value.FloatType)) return false;
        CompileNumber(written);
        return true;
    } catch (const std::exception&) {  // the tokenizer's and the converter's errors
        return false;
    }
}

std::vector<std::string> InvalidNumericItems(TComponentHelper& root) {
    std::vector<std::string> invalid;
    root.ForEachItem([&](const std::string& path, TCHValue& value) {
        // An original was read from the form as a number: only a translation can be no number.
        if (value.PropType != ptInteger && value.PropType != ptFloat) return;
        const std::string& shipped = value.EffectiveValue();
        if (shipped != value.Original() && !IsValidNumericValue(value, shipped)) invalid.push_back(path);
    });
    return invalid;
}

}  // namespace localizer
