#pragma once
// The exchange-file tool: writes a language's exchange file for outside translators and reads it
// back, without interaction ("<filename> -L<language> -W[<file>] ..." or "... -R[<file>] -A<policy>").
#include <string>
#include <vector>

#include "cli/ConsoleProgram.h"
#include "cli/PolicyQuestions.h"
#include "env/LangId.h"
#include "model/exchange/ExchangeFileWriter.h"

namespace localizer {

class TXchgApplication : public TConsoleProgram {
public:
    enum class TOperation { opNone, opWrite, opRead };

    TXchgApplication(std::ostream& out, std::string programFileName)
        : TConsoleProgram(out, std::move(programFileName)) {}

    void Run(const std::vector<std::string>& arguments) override;
    void ShowUsage() override;

protected:
    int StatusAfterRun() const override { return changesSkipped_ ? Failure : Success; }

public:

    const std::string& ProjectFileName() const { return projectFileName_; }
    LangID Language() const { return language_; }
    TOperation Operation() const { return operation_; }
    // As given after -W or -R, made absolute; empty for the default name.
    const std::string& ExchangeFileName() const { return exchangeFileName_; }
    const TExchangeWriteOptions& WriteOptions() const { return writeOptions_; }
    TAnswerPolicy Policy() const { return policy_; }

private:
    void Reset();
    void ParseArguments(const std::vector<std::string>& arguments);
    void ParseOption(const std::string& argument);
    void SetOperation(TOperation operation, const std::string& fileName);
    void CheckCombination() const;
    void WriteExchange(const std::string& fileName);
    void ReadExchange(const std::string& fileName);

    std::string projectFileName_;
    std::string languageCode_;
    LangID language_ = 0;
    TOperation operation_ = TOperation::opNone;
    bool bothOperations_ = false;
    std::string exchangeFileName_;
    TExchangeWriteOptions writeOptions_;
    // The first write-only option given ("-P" ...), and whether -A was given.
    std::string writeOption_;
    // The first option of the tab-separated exchange file only ("-N", "-Q", "-F", "-U").
    std::string exchangeFileOption_;
    bool policyGiven_ = false;
    TAnswerPolicy policy_ = TAnswerPolicy::apCancel;
    // An XLIFF read skipped or refused a unit with a changed target: exit status 1.
    bool changesSkipped_ = false;
};

}  // namespace localizer
