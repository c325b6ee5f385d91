/*
 * Runs the exchange-file tool. Run resets every field, ParseArguments reads all arguments and
 * CheckCombination rejects conflicting options; then the project's language is opened and the
 * exchange file is written or read. The file is the one named after -W or -R, or the project's
 * default name when none is given. Writing uses the stored options plus the database's
 * hidden-property filter. Reading answers questions by the -A policy and records skipped XLIFF
 * changes for the exit status.
 */
#include "cli/TXchgApplication.h"

#include <filesystem>
#include <memory>

#include "cli/CliMessages.h"
#include "cli/XchgMessages.h"
#include "env/AnsiCase.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "interchange/TranslatorFile.h"
#include "interchange/XliffWriter.h"
#include "memory/HiddenPropertyFilter.h"
#include "memory/TdatHighLighting.h"
#include "model/forms/FormModelTypes.h"
#include "uilang/AbbreviationToLangId.h"

namespace localizer {
namespace {

// Letters may come in any case and order and may repeat, and each sets its class bit, so "-PsN"
// gives string plus numeric classes. An empty value or any other letter is a usage error.
unsigned PropertyClasses(const std::string& letters) {
    if (letters.empty()) throw EUsageError(SInvalidPropertyClasses);
    unsigned classes = 0;
    for (char letter : UpperCaseAscii(letters)) {
        switch (letter) {
            case 'S': classes |= kStringProperties; break;
            case 'N': classes |= kNumericProperties; break;
            case 'Y': classes |= kSymbolProperties; break;
            default: throw EUsageError(SInvalidPropertyClasses);
        }
    }
    return classes;
}

// Only the double quote, single quote and bar are accepted; an empty value gives an empty set,
// which replaces whatever writeOptions_ held.
CharSet ForcedCharacters(const std::string& characters) {
    CharSet forced;
    for (char c : characters) {
        if (c != '"' && c != '\'' && c != '|') throw EUsageError(SInvalidForcedCharacters);
        forced.Include(static_cast<unsigned char>(c));
    }
    return forced;
}

TAnswerPolicy AnswerPolicy(const std::string& name) {
    // Compared in any case, so "-ANO" and "-Ano" both mean no; anything else, empty included, is a
    // usage error.
    if (SameText(name, "yes")) return TAnswerPolicy::apYes;
    if (SameText(name, "no")) return TAnswerPolicy::apNo;
    if (SameText(name, "cancel")) return TAnswerPolicy::apCancel;
    throw EUsageError(SInvalidAnswerPolicy);
}

}  // namespace

// Restores every field to its declared default, so a second Run keeps no options from the first.
void TXchgApplication::Reset() {
    projectFileName_.clear();
    languageCode_.clear();
    language_ = 0;
    operation_ = TOperation::opNone;
    bothOperations_ = false;
    exchangeFileName_.clear();
    writeOptions_ = {};
    writeOption_.clear();
    exchangeFileOption_.clear();
    policyGiven_ = false;
    policy_ = TAnswerPolicy::apCancel;
    changesSkipped_ = false;
}

void TXchgApplication::ParseArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (!argument.starts_with('-')) {
            if (projectFileName_.empty()) projectFileName_ = ExpandFileName(argument);
        } else {
            ParseOption(argument);
        }
    }
    // Combinations are checked only after the whole loop, so options may come in any order.
    CheckCombination();
}

void TXchgApplication::ParseOption(const std::string& argument) {
    // Only the first two characters name the option, in upper case; the rest is its value as
    // typed, so "-WOut.xlf" keeps its case.
    const std::string option = UpperCaseAscii(argument.substr(0, 2));
    const std::string value = argument.size() > 2 ? argument.substr(2) : std::string();
    const bool writing = option == "-P" || option == "-N" || option == "-X" || option == "-Q" || option == "-F" ||
                         option == "-U" || option == "-T";
    // Keeps only the first write-only option, which CheckCombination names when reading: with "-R
    // -Ano -X -P" the error names "-X".
    if (writing && writeOption_.empty()) writeOption_ = option;
    // -T is not in this set: it is refused for the tab-separated file, not for XLIFF.
    const bool exchangeFileOnly = option == "-N" || option == "-Q" || option == "-F" || option == "-U";
    if (exchangeFileOnly && exchangeFileOption_.empty()) exchangeFileOption_ = option;
    if (option == "-L") {
        languageCode_ = value;
        language_ = value.empty() ? 0 : LangIdFromAbbreviation(value);
        if (!value.empty() && language_ == 0) throw EUsageError(SUnknownLanguage);
    } else if (option == "-W") {
        SetOperation(TOperation::opWrite, value);
    } else if (option == "-R") {
        SetOperation(TOperation::opRead, value);
    } else if (option == "-P") {
        // A repeated option overwrites the earlier value, so the last one counts.
        writeOptions_.PropertyClasses = PropertyClasses(value);
    } else if (option == "-N") {
        writeOptions_.IncludeOriginal = false;
    } else if (option == "-X") {
        writeOptions_.IncludeProtected = true;
    } else if (option == "-Q") {
        writeOptions_.UseCEsc = false;
    } else if (option == "-F") {
        writeOptions_.Forced = ForcedCharacters(value);
    } else if (option == "-U") {
        writeOptions_.Utf8 = true;
    } else if (option == "-T") {
        writeOptions_.SourceAsNewTarget = true;
    } else if (option == "-A") {
        policy_ = AnswerPolicy(value);
        policyGiven_ = true;
    } else {
        throw EUsageError(SInvalidOption);
    }
}

void TXchgApplication::SetOperation(TOperation operation, const std::string& fileName) {
    // Mixing -W and -R is only recorded here and is reported by CheckCombination after the project
    // and language checks. Repeating the same operation is allowed, and the last file name counts,
    // so "-Wa.txt -W" falls back to the default name.
    if (operation_ != TOperation::opNone && operation_ != operation) bothOperations_ = true;
    operation_ = operation;
    exchangeFileName_ = fileName.empty() ? std::string() : ExpandFileName(fileName);
}

// The XLIFF checks test the name given after -W or -R; with no name they see the empty string, not
// the default name Run computes later.
void TXchgApplication::CheckCombination() const {
    if (projectFileName_.empty()) throw EUsageError(SNoProjectSpecified);
    if (languageCode_.empty()) throw EUsageError(SNoLanguageSpecified);
    if (operation_ == TOperation::opNone) throw EUsageError(SNoExchangeOperation);
    if (bothOperations_) throw EUsageError(SBothExchangeOperations);
    if (operation_ == TOperation::opRead && !writeOption_.empty())
        throw EUsageError(Format(SOptionOnlyForWriting, {writeOption_}));
    if (operation_ == TOperation::opWrite && policyGiven_) throw EUsageError(Format(SOptionOnlyForReading, {"-A"}));
    // Reading runs without interaction, so a missing -A is an error rather than a silent fallback
    // to apCancel.
    if (operation_ == TOperation::opRead && !policyGiven_) throw EUsageError(SNoAnswerPolicy);
    if (IsXliffFileName(exchangeFileName_) && !exchangeFileOption_.empty())
        throw EUsageError(Format(SOptionNotForXliff, {exchangeFileOption_}));
    if (writeOptions_.SourceAsNewTarget && !IsXliffFileName(exchangeFileName_))
        throw EUsageError(Format(SOptionOnlyForXliff, {"-T"}));
}

void TXchgApplication::Run(const std::vector<std::string>& arguments) {
    Reset();
    ParseArguments(arguments);
    // Reading saves the language's translations: no other process may save them in between.
    OpenLanguage(projectFileName_, language_, operation_ == TOperation::opRead ? TLanguageAccess::laEdit : TLanguageAccess::laRead);
    ShowOutsideFiles(language_);
    const std::string fileName =
        exchangeFileName_.empty() ? DefaultExchangeFileName(*project_, language_) : exchangeFileName_;
    out_.Line(Format(SExchangeFile, {fileName}));
    // CheckCombination has rejected opNone, so the else branch is always a read.
    if (operation_ == TOperation::opWrite) {
        WriteExchange(fileName);
    } else {
        ReadExchange(fileName);
    }
}

// The properties the database hides are left out; run without a database, none are.
void TXchgApplication::WriteExchange(const std::string& fileName) {
    // A copy, so the filter set for this run leaves the options held from parsing unchanged.
    TExchangeWriteOptions options = writeOptions_;
    // Created only when a database exists, and owned here so it lives until WriteTranslatorFile
    // returns.
    std::unique_ptr<TdatHighLighting> highlighting;
    if (common_) {
        highlighting = std::make_unique<TdatHighLighting>(*common_);
        options.IsHidden = HiddenPropertyFilter(*highlighting);
    }
    WriteTranslatorFile(*session_, fileName, options);
}

void TXchgApplication::ReadExchange(const std::string& fileName) {
    TPolicyQuestions questions(out_, policy_);
    // Without a result nothing is printed, and changesSkipped_ keeps the false Reset gave it, so
    // the status is Success.
    if (const std::optional<TXliffReadResult> result = ReadTranslatorFile(*session_, fileName, questions)) {
        for (const std::string& line : result->SummaryLines()) out_.Line(line);
        // Even one skipped or refused unit makes the exit status Failure.
        changesSkipped_ = result->ChangesSkipped > 0;
    }
}

void TXchgApplication::ShowUsage() {
    const std::string program = std::filesystem::path(programFileName_).filename().string();
    const std::initializer_list<std::string> lines = {
        "",
        program + " <filename> -L<language> -W[<exchange file>] [-P<classes>] [-N] [-X] [-Q] [-F<chars>] [-U] [-T]",
        program + " <filename> -L<language> -R[<exchange file>] -A<policy>",
        "",
        "filename: file name of the project to translate",
        "",
        "Options:",
        "  -L<language>: language of the translations, e.g. -LDEU for German (Germany)",
        "  -W<file>:     write the exchange file; without a name <language dir>\\<project>_<LANG>_trx.txt",
        "                a name ending in .xlf or .xliff writes XLIFF 1.2 (-N, -Q, -F and -U do not apply)",
        "  -R<file>:     read the exchange file (or XLIFF file) into the language's translation files;",
        "                XLIFF prints what it did with the units and ends with status 1 when a unit",
        "                with a changed target was skipped or refused",
        "  -P<classes>:  property classes to write: S string, N numeric, Y symbol and other (default S)",
        "  -N:           write N/A instead of the original values",
        "  -X:           include protected items",
        "  -Q:           QUOTED encoding instead of CESC",
        "  -F<chars>:    characters CESC writes as \\x escapes, any of \" ' | (default \" and |)",
        "  -U:           write UTF-8 with a byte-order mark instead of the code pages' 8-bit text",
        "  -T:           XLIFF only: give untranslated units their source as a target with state=\"new\"",
        "                (for CAT tools such as OmegaT that translate only units with a target)",
        "  -A<policy>:   answer to the questions while reading: yes (accept all lines),",
        "                no (reject doubtful lines), cancel (stop at the first question)",
        "",
        "Example:",
        "  " + program + " \\test\\myproj.dpr -LDEU -W -PSN",
        "   Write the German exchange file with string and numeric properties",
        "  " + program + " \\test\\myproj.dpr -LDEU -R -Ano",
        "   Read it back, rejecting lines whose original value has changed",
        "  " + program + " \\test\\myproj.dpr -LDEU -W\\test\\myproj_DEU.xlf -X",
        "   Write the German translations with the protected items as XLIFF for a CAT tool",
    };
    for (const std::string& line : lines) out_.Line(line);
}

}  // namespace localizer
