#pragma once
// Writes a component tree as form text with every item's effective value: lazy
// indentation, strings in pieces of at most 64 characters, quotes as #39, CRLF line ends.
#include <string>

#include "model/forms/TComponentHelper.h"

namespace localizer {

class TFormTextWriter {
public:
    explicit TFormTextWriter(std::string& out) : out_(out) {}

    // Raises Exception "Unknown property type" for a written value of type ptUnknown, ptClass or ptWString.
    void WriteObject(const TComponentHelper& component);

private:
    void Write(std::string_view text);
    void NewLine(int indent);
    void WriteProperty(const TCHPropertyItem& property);
    void WriteValue(const TCHValue& value);
    void WriteString(const std::string& text);
    void WriteBinary(const std::string& text);

    std::string& out_;
    int indent_ = 0;
    int column_ = 0;
};

// The form text of a tree (TFormTextWriter from indentation 0).
std::string FormText(const TComponentHelper& root);

}  // namespace localizer
