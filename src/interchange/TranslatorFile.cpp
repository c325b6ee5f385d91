/*
 * Chooses XLIFF or the exchange file from the file name alone, for both writing and reading.
 * Writing loads every module of the session first.
 */
#include "interchange/TranslatorFile.h"

#include "interchange/XliffWriter.h"
#include "model/exchange/ExchangeFileReader.h"
#include "model/translations/TLanguageSession.h"

namespace localizer {

TTranslatorFileFormat TranslatorFileFormat(const std::string& fileName) {
    return IsXliffFileName(fileName) ? TTranslatorFileFormat::Xliff : TTranslatorFileFormat::ExchangeFile;
}

void WriteTranslatorFile(TLanguageSession& session, const std::string& fileName, const TExchangeWriteOptions& options) {
    // Every module is loaded first, so the written file holds the items of all of them.
    session.LoadAllModules();
    if (TranslatorFileFormat(fileName) == TTranslatorFileFormat::Xliff)
        return WriteXliffFile(session.Project(), fileName, session.Language(), options);
    WriteExchangeFile(session.Project(), fileName, session.Language(), options);
}

std::optional<TXliffReadResult> ReadTranslatorFile(TLanguageSession& session, const std::string& fileName,
                                                   TExchangeQuestions& questions) {
    if (TranslatorFileFormat(fileName) == TTranslatorFileFormat::Xliff) return ReadXliffFile(session, fileName, questions);
    ReadExchangeFile(session, fileName, questions);
    // No result means an exchange file; only XLIFF gives a per-unit result.
    return std::nullopt;
}

}  // namespace localizer
