#include "interchange/TranslatorFile.h"

#include "interchange/XliffWriter.h"
#include "model/exchange/ExchangeFileReader.h"

namespace localizer {

TTranslatorFileFormat TranslatorFileFormat(const std::string& fileName) {
    return IsXliffFileName(fileName) ? TTranslatorFileFormat::Xliff : TTranslatorFileFormat::ExchangeFile;
}

void WriteTranslatorFile(TProjectData& project, const std::string& fileName, LangID id,
                         const TExchangeWriteOptions& options) {
    if (TranslatorFileFormat(fileName) == TTranslatorFileFormat::Xliff) return WriteXliffFile(project, fileName, id, options);
    WriteExchangeFile(project, fileName, id, options);
}

std::optional<TXliffReadResult> ReadTranslatorFile(TProjectData& project, const std::string& fileName, LangID id,
                                                   TExchangeQuestions& questions) {
    if (TranslatorFileFormat(fileName) == TTranslatorFileFormat::Xliff) return ReadXliffFile(project, fileName, id, questions);
    ReadExchangeFile(project, fileName, id, questions);
    return std::nullopt;
}

}  // namespace localizer
