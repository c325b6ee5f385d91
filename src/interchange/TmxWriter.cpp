/*
 * Writes TMX through a buffer into an atomic file writer. The constructor writes the prolog, the
 * header and the opening <body>; each Unit appends one <tu>; Finish closes the document and
 * commits the file. Every piece passes through Write, which flushes the buffer to the file once it
 * reaches 1 MiB. The calls must come in that order.
 */
#include "interchange/TmxWriter.h"

#include <pugixml.hpp>

#include "interchange/InlineText.h"
#include "interchange/XmlOutput.h"

namespace localizer {
namespace {

// 1 MiB; the buffer can pass this by one piece before it is flushed.
constexpr size_t kFlushSize = size_t{1} << 20;

std::string HeaderText(const std::string& sourceLanguage) {
    pugi::xml_document document;
    pugi::xml_node header = document.append_child("header");
    header.append_attribute("creationtool") = "localizer";
    header.append_attribute("creationtoolversion") = "4.0";
    header.append_attribute("segtype") = "block";
    header.append_attribute("o-tmf") = "localizer";
    header.append_attribute("adminlang") = "en-US";
    header.append_attribute("srclang") = sourceLanguage.c_str();
    header.append_attribute("datatype") = "plaintext";
    std::string text;
    TXmlOutput output([&text](std::string_view piece) { text.append(piece); });
    // Printing at depth 1 with two-space indentation places the header one level inside <tmx>.
    header.print(output, "  ", pugi::format_indent, pugi::encoding_utf8, 1);
    return text;
}

}  // namespace

TTmxWriter::TTmxWriter(const std::string& fileName, const std::string& sourceLanguage) : file_(fileName) {
    Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE tmx SYSTEM \"tmx14.dtd\">\n"
          "<tmx version=\"1.4\">\n");
    Write(HeaderText(sourceLanguage));
    Write("  <body>\n");
}

void TTmxWriter::Unit(const TTmxUnit& unit) {
    pugi::xml_document document;
    pugi::xml_node tu = document.append_child("tu");
    for (const TTmxVariant& variant : unit.Variants) {
        pugi::xml_node tuv = tu.append_child("tuv");
        tuv.append_attribute("xml:lang") = variant.Language.c_str();
        AppendInlineText(tuv.append_child("seg"), variant.Text, false);
    }
    TXmlOutput output([this](std::string_view piece) { Write(piece); });
    // At depth 2 the unit is indented inside <body>. Its output goes through Write, so it is
    // buffered like the rest.
    tu.print(output, "  ", pugi::format_indent, pugi::encoding_utf8, 2);
}

void TTmxWriter::Finish() {
    Write("  </body>\n</tmx>\n");
    // Flushing before Commit makes sure the last buffered part is in the file before it replaces
    // the target.
    Flush();
    file_.Commit();
}

void TTmxWriter::Write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kFlushSize) Flush();
}

void TTmxWriter::Flush() {
    file_.Write(buffer_);
    buffer_.clear();
}

}  // namespace localizer
