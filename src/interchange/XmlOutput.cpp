/*
 * Serialises a pugixml document to a string through a writer that turns each raw carriage return
 * in the UTF-8 output into &#13;.
 */
#include "interchange/XmlOutput.h"

namespace localizer {

void TXmlOutput::write(const void* data, size_t size) {
    std::string_view rest(static_cast<const char*>(data), size);
    // A carriage return is a single byte, so no chunk from pugixml can split one between two
    // calls.
    for (size_t cr; (cr = rest.find('\r')) != std::string_view::npos; rest.remove_prefix(cr + 1)) {
        sink_(rest.substr(0, cr));
        sink_("&#13;");
    }
    sink_(rest);
}

std::string XmlDocumentText(const pugi::xml_document& document) {
    std::string text;
    TXmlOutput output([&text](std::string_view piece) { text.append(piece); });
    document.save(output, "  ", pugi::format_indent, pugi::encoding_utf8);
    return text;
}

}  // namespace localizer
