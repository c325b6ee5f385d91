/*
 * Parses the check program's arguments in one pass. ArgumentReader walks the list with an index,
 * which Value may advance past an option's separate value. The first argument without a dash is
 * the project file, "-L" sets the language, and "--" options are matched by name. Any wrong
 * argument raises EUsageError with a message, and once all arguments are read, both a project and
 * a language are required.
 */
#include "cli/CheckArguments.h"

#include "cli/CheckMessages.h"
#include "cli/CliMessages.h"
#include "cli/ConsoleProgram.h"
#include "env/AnsiCase.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "env/TextUtils.h"
#include "uilang/AbbreviationToLangId.h"

namespace localizer {
namespace {

TReportFormat ReportFormat(const std::string& name) {
    if (SameText(name, "text")) return TReportFormat::rfText;
    if (SameText(name, "json")) return TReportFormat::rfJson;
    if (SameText(name, "junit")) return TReportFormat::rfJUnit;
    // Any name that SameText does not match to the three formats is rejected, and the message
    // names it.
    throw EUsageError(Format(SInvalidReportFormat, {name}));
}

size_t MaxUntranslated(const std::string& text) {
    // Digits only and at most nine of them, so "-1" and "10k" are rejected and the largest value,
    // 999999999, fits any unsigned long.
    if (text.empty() || !IsDigitsOnly(text) || text.size() > 9) throw EUsageError(Format(SInvalidMaxUntranslated, {text}));
    return std::stoul(text);
}

class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    TCheckArguments Read() {
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const std::string& argument = arguments_[index_];
            if (!argument.starts_with('-')) {
                // Only the first non-option argument is kept, made absolute; later ones are
                // ignored.
                if (result_.ProjectFileName.empty()) result_.ProjectFileName = ExpandFileName(argument);
            } else if (argument.starts_with("--")) {
                LongOption(argument);
            } else if (UpperCaseAscii(argument.substr(0, 2)) == "-L") {
                Language(argument.substr(2));
            } else {
                throw EUsageError(Format(SCheckInvalidOption, {argument}));
            }
        }
        if (result_.ProjectFileName.empty()) throw EUsageError(SNoProjectSpecified);
        if (result_.LanguageCode.empty()) throw EUsageError(SNoLanguageSpecified);
        return result_;
    }

private:
    void Language(const std::string& code) {
        result_.LanguageCode = code;
        // A bare "-L" leaves the code empty, so the check after the loop reports the missing
        // language; an unknown non-empty code raises SUnknownLanguage at once.
        result_.Language = code.empty() ? 0 : LangIdFromAbbreviation(code);
        if (!code.empty() && result_.Language == 0) throw EUsageError(SUnknownLanguage);
    }

    void LongOption(const std::string& argument) {
        // The split is at the first "=", so "--format=json" gives the name "--format" and the
        // value "json", and "--library=a=b" gives the value "a=b".
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = argument.substr(equals + 1);
        // The flags take no value, so "--warnings-as-errors=1" falls through to the invalid-option
        // error.
        if (name == "--warnings-as-errors" && !value) {
            result_.WarningsAsErrors = true;
        } else if (name == "--no-truncation" && !value) {
            result_.Truncation = false;
        } else if (name == "--library") {
            result_.LibraryFileName = ExpandFileName(Value(name, value));
        } else if (name == "--format") {
            result_.Format = ReportFormat(Value(name, value));
        } else if (name == "--max-untranslated") {
            result_.MaxUntranslated = MaxUntranslated(Value(name, value));
        } else {
            throw EUsageError(Format(SCheckInvalidOption, {argument}));
        }
    }

    // The value after "=", else the next argument.
    std::string Value(const std::string& name, const std::optional<std::string>& inline_) {
        if (inline_) {
            // "--format=" is an error; an empty inline value does not fall back to the next
            // argument.
            if (inline_->empty()) throw EUsageError(Format(SOptionNeedsValue, {name}));
            return *inline_;
        }
        if (index_ + 1 >= arguments_.size()) throw EUsageError(Format(SOptionNeedsValue, {name}));
        // Advancing index_ makes Read's loop skip the consumed value: for "p.dpr --format json"
        // the option at 1 reads 2, and the loop then ends.
        return arguments_[++index_];
    }

    const std::vector<std::string>& arguments_;
    size_t index_ = 0;
    TCheckArguments result_;
};

}  // namespace

TCheckArguments ParseCheckArguments(const std::vector<std::string>& arguments) {
    return ArgumentReader(arguments).Read();
}

}  // namespace localizer
