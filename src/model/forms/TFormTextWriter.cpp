/*
 * Writes a component tree back as form text in the grammar that TFormReader reads. Write pads to
 * the pending indent before a line's first text and tracks the column; NewLine ends the line with
 * CRLF and sets the next indent. WriteObject, WriteProperty and WriteValue recurse over objects,
 * properties, lists and collections, writing each value's effective text. User-defined values
 * still untranslated are left out, and long strings and binary data are wrapped near 64 columns.
 */
#include "model/forms/TFormTextWriter.h"

namespace localizer {
namespace {

constexpr size_t kLineLength = 64;

// A user-defined value that is still untranslated is not written, whether it is a whole property
// or a single value.
bool Skipped(const TCHValue& value) { return value.UserDefined && value.State == tsUntranslated; }

}  // namespace

std::string FormText(const TComponentHelper& root) {
    std::string text;
    TFormTextWriter(text).WriteObject(root);
    return text;
}

void TFormTextWriter::Write(std::string_view text) {
    // Indentation is applied lazily, at the first text of a line, so a NewLine followed by no text
    // leaves no trailing spaces.
    if (column_ < indent_) {
        out_.append(static_cast<size_t>(indent_ - column_), ' ');
        column_ = indent_;
    }
    out_.append(text);
    column_ += static_cast<int>(text.size());
}

void TFormTextWriter::NewLine(int indent) {
    out_ += "\r\n";
    indent_ = indent;
    column_ = 0;
}

void TFormTextWriter::WriteObject(const TComponentHelper& component) {
    const int indent = indent_;
    Write(component.Kind == ckInherited ? "inherited " : component.Kind == ckInline ? "inline " : "object ");
    if (!component.Name.empty()) {
        Write(component.Name);
        Write(": ");
    }
    Write(component.ClassName);
    if (component.OrderIndex != -1) Write(Enclosed('[', component.OrderIndex, ']'));
    NewLine(indent + 2);
    for (const auto& property : component.Properties) WriteProperty(*property);
    for (const auto& child : component.Children) WriteObject(*child);
    // The last line was left at indent+2 for the properties, so indent_ is reset before END to
    // align END with its object keyword.
    indent_ = indent;
    Write("END");
    NewLine(indent);
}

void TFormTextWriter::WriteProperty(const TCHPropertyItem& property) {
    if (Skipped(property)) return;
    Write(property.Name);
    Write(" = ");
    WriteValue(property);
    NewLine(indent_);
}

void TFormTextWriter::WriteString(const std::string& text) {
    // A string that would pass column 64 starts on a new line, indented two more.
    if (text.size() + static_cast<size_t>(column_) > kLineLength) NewLine(indent_ + 2);
    size_t i = 0;
    std::string piece;
    do {
        piece.clear();
        bool quoted = false;
        // A piece stops once it holds 64 output characters, even mid-quote. The rest continues on
        // the next line after a " + ".
        while (piece.size() < kLineLength && i < text.size()) {
            const unsigned char c = static_cast<unsigned char>(text[i++]);
            // Characters from 32 upward, except the quote, go inside quotes. Control characters
            // and the quote itself become #code outside quotes, so "it's" is written as
            // 'it'#39's'.
            if (c >= 32 && c != '\'') {
                if (!quoted) piece += '\'', quoted = true;
                piece += static_cast<char>(c);
            } else {
                if (quoted) piece += '\'', quoted = false;
                piece += '#';
                piece += std::to_string(c);
            }
        }
        if (quoted) piece += '\'';
        // An empty string is written as ''.
        if (piece.empty()) piece = "''";
        Write(piece);
        if (i < text.size()) {
            Write(" + ");
            NewLine(indent_);
        }
    } while (i < text.size());
}

void TFormTextWriter::WriteBinary(const std::string& text) {
    if (text.size() + static_cast<size_t>(column_) > kLineLength) NewLine(indent_ + 2);
    Write("{");
    // The hex text is split into 64-character lines inside a single pair of braces.
    for (size_t i = 0; i < text.size(); i += kLineLength) {
        if (i > 0) NewLine(indent_);
        Write(std::string_view(text).substr(i, kLineLength));
    }
    Write("}");
}

void TFormTextWriter::WriteValue(const TCHValue& value) {
    if (Skipped(value)) return;
    const int indent = indent_;
    const std::string& text = value.EffectiveValue();
    switch (value.PropType) {
        case ptString: WriteString(text); break;
        case ptInteger:
        case ptSymbol:
        case ptSet: Write(text); break;
        case ptFloat:
            Write(text);
            // A non-zero FloatType is the suffix character that the parser reported, written
            // directly after the number.
            if (value.FloatType) Write(std::string_view(&value.FloatType, 1));
            break;
        case ptBinary: WriteBinary(text); break;
        case ptCollection:
            Write("<");
            NewLine(indent + 2);
            for (size_t i = 0; i < value.CollectionItems.size(); ++i) {
                const TComponentHelper& item = *value.CollectionItems[i];
                if (i > 0) NewLine(indent_);
                Write("item");
                if (item.CollectionIndex != -1) Write(Enclosed('[', item.CollectionIndex, ']'));
                NewLine(indent + 4);
                for (const auto& property : item.Properties) WriteProperty(*property);
                // The item's properties were written at indent+4. Stepping back two puts "end"
                // under "item", because the padding is applied at the next Write.
                indent_ -= 2;
                Write("end");
            }
            Write(">");
            break;
        case ptList:
            Write("(");
            NewLine(indent + 2);
            for (size_t i = 0; i < value.Elements.size(); ++i) {
                if (i > 0) NewLine(indent_);
                WriteValue(*value.Elements[i]);
            }
            Write(")");
            break;
        default: throw Exception(SUnknownPropertyType);
    }
    // Restoring the indent undoes the changes that lists and collections made, so the caller's
    // NewLine keeps its own level.
    indent_ = indent;
}

}  // namespace localizer
