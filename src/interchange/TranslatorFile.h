#pragma once
// The one choice of the file a language's items travel in to outside translators and back, for
// every program: XLIFF 1.2 for a file name ending in .xlf or .xliff, the tab-separated exchange
// file for any other.
#include <optional>
#include <string>

#include "env/LangId.h"
#include "interchange/XliffReader.h"
#include "model/exchange/ExchangeFileWriter.h"
#include "model/exchange/ExchangeQuestions.h"

namespace localizer {

class TLanguageSession;

enum class TTranslatorFileFormat { ExchangeFile, Xliff };

// The file dialogs' type of XLIFF files, in their "description|patterns" form.
inline constexpr const char* kXliffFileType = "XLIFF 1.2 (*.xlf;*.xliff)|*.xlf;*.xliff";

TTranslatorFileFormat TranslatorFileFormat(const std::string& fileName);
// Writes the session's language, every module read first. The options of the exchange file's
// encoding are not used for XLIFF, nor XLIFF's for the exchange file.
void WriteTranslatorFile(TLanguageSession& session, const std::string& fileName, const TExchangeWriteOptions& options);
// Reads the file into the session's language and saves it. An XLIFF file gives what it did with
// its units.
std::optional<TXliffReadResult> ReadTranslatorFile(TLanguageSession& session, const std::string& fileName,
                                                   TExchangeQuestions& questions);

}  // namespace localizer
