#pragma once
// Serialising pugixml nodes for XLIFF and TMX files.
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace localizer {

// Passes pugixml's UTF-8 output on with each carriage return as a character reference: pugixml
// writes it raw in text, where a reader would take it (with a following line feed) as one line feed.
class TXmlOutput : public pugi::xml_writer {
public:
    explicit TXmlOutput(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}
    void write(const void* data, size_t size) override;

private:
    std::function<void(std::string_view)> sink_;
};

// The document with its declaration, indented by two spaces, line feeds between lines.
std::string XmlDocumentText(const pugi::xml_document& document);

}  // namespace localizer
