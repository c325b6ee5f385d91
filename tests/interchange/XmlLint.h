#pragma once
// Validation of written files with libxml2's xmllint against the published XLIFF 1.2 strict
// schema and the TMX 1.4b document type (copies of ../shared/schemas in tests/interchange/data/schemas).
#include <string>

#include "tests/support/RunCommand.h"

namespace localizer::testing {

inline std::string SchemaFile(const std::string& name) {
    return std::string(LOCALIZER_SOURCE_DIR) + "/tests/interchange/data/schemas/" + name;
}

// xmllint's exit status; its messages in messages.
inline int ValidateXliff(const std::string& fileName, std::string* messages) {
    return RunCommand("xmllint --noout --nonet --schema " + ShellQuote(SchemaFile("xliff-core-1.2-strict.xsd")) + " " +
                          ShellQuote(fileName) + " 2>&1",
                      messages);
}

inline int ValidateTmx(const std::string& fileName, std::string* messages) {
    return RunCommand(
        "xmllint --noout --nonet --dtdvalid " + ShellQuote(SchemaFile("tmx14.dtd")) + " " + ShellQuote(fileName) + " 2>&1",
        messages);
}

}  // namespace localizer::testing
