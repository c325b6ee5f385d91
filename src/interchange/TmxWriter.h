#pragma once
// Writing a TMX 1.4b document unit by unit: the header names this tool and the source language,
// each <tu> is built with pugixml and written out at once, so a memory of any size is written
// without holding it. The file replaces its target only when Finish is called.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "env/AtomicFile.h"
#include "interchange/TmxReader.h"

namespace localizer {

class TTmxWriter {
public:
    // Starts the file with the declaration, the document type, <tmx version="1.4">, the header and
    // <body>. Raises EFileError "Cannot create file %s".
    TTmxWriter(const std::string& fileName, const std::string& sourceLanguage);

    // A <tu> with one <tuv> per variant, texts in UTF-8.
    void Unit(const TTmxUnit& unit);
    // Closes the body and the document and replaces the target file.
    void Finish();

private:
    void Write(std::string_view text);
    void Flush();

    TAtomicFileWriter file_;
    std::string buffer_;
};

}  // namespace localizer
