#include "interchange/TmxReader.h"

#include <libxml/xmlreader.h>

#include <climits>
#include <cstring>
#include <memory>
#include <pugixml.hpp>

#include "env/Format.h"
#include "interchange/InlineText.h"
#include "interchange/InterchangeMessages.h"

namespace localizer {
namespace {

constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct ReaderDeleter {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
using ReaderPtr = std::unique_ptr<xmlTextReader, ReaderDeleter>;

std::string Text(const xmlChar* text) { return text ? std::string(reinterpret_cast<const char*>(text)) : std::string(); }

// A string libxml2 allocated, freed after copying.
std::string Owned(xmlChar* text) {
    std::string copy = Text(text);
    xmlFree(text);
    return copy;
}

// libxml2 writes text '&' as "&amp;"; any other reference but the predefined and numeric ones
// in a serialised unit is an entity reference.
bool HasEntityReference(std::string_view xml) {
    for (size_t amp = xml.find('&'); amp != std::string_view::npos; amp = xml.find('&', amp + 1)) {
        const std::string_view rest = xml.substr(amp + 1);
        if (rest.starts_with('#')) continue;
        bool predefined = false;
        for (const char* name : {"lt;", "gt;", "amp;", "quot;", "apos;"}) predefined = predefined || rest.starts_with(name);
        if (!predefined) return true;
    }
    return false;
}

// TMX 1.1 to 1.4 (OmegaT writes 1.1) share the structure read here.
bool IsReadableTmxVersion(std::string_view version) {
    return version == "1.1" || version == "1.2" || version == "1.3" || version == "1.4" || version == "1.4b";
}

class TmxStream {
public:
    TmxStream(xmlTextReader* reader, const std::string& name, const TTmxHandler& handler)
        : reader_(reader), name_(name), handler_(handler) {
        xmlTextReaderSetErrorHandler(reader_, &TmxStream::OnError, this);
    }

    void Run() {
        int status = xmlTextReaderRead(reader_);
        while (status == 1) status = Node() ? xmlTextReaderNext(reader_) : xmlTextReaderRead(reader_);
        if (status < 0 || !error_.empty()) Fail();
        if (!rootSeen_) throw EInterchangeError(Format(SNotXmlFile, {name_, "no root element"}));
        if (!bodySeen_) throw EInterchangeError(Format(STmxNoHeader, {name_}));
    }

private:
    static void OnError(void* self, const char* message, xmlParserSeverities severity, xmlTextReaderLocatorPtr locator) {
        auto* stream = static_cast<TmxStream*>(self);
        if (!stream->error_.empty() || (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR))
            return;
        std::string text = message ? message : "";
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        stream->error_ = Format(SInLine, {text, xmlTextReaderLocatorLineNumber(locator)});
    }

    [[noreturn]] void Fail() const {
        throw EInterchangeError(Format(SNotXmlFile, {name_, error_.empty() ? std::string("unreadable") : error_}));
    }

    int Line() const { return static_cast<int>(xmlGetLineNo(xmlTextReaderCurrentNode(reader_))); }
    std::string Name() const { return Text(xmlTextReaderConstLocalName(reader_)); }
    std::string Attribute(const char* attribute) const {
        return Owned(xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(attribute)));
    }

    // Whether the node's subtree is done with, so the reader moves past it.
    bool Node() {
        switch (xmlTextReaderNodeType(reader_)) {
            case XML_READER_TYPE_DOCUMENT_TYPE: DocumentType(); return false;
            case XML_READER_TYPE_ENTITY_REFERENCE: throw EInterchangeError(Format(SEntitiesRefused, {name_}));
            case XML_READER_TYPE_ELEMENT: return Element();
            default: return false;
        }
    }

    void DocumentType() {
        const auto* dtd = reinterpret_cast<const xmlDtd*>(xmlTextReaderCurrentNode(reader_));
        if (dtd && (dtd->entities || dtd->pentities)) throw EInterchangeError(Format(SEntitiesRefused, {name_}));
    }

    bool Element() {
        const int depth = xmlTextReaderDepth(reader_);
        if (depth == 0) {
            Root();
            return false;
        }
        const std::string name = Name();
        if (depth == 1 && name == "header" && !headerSeen_) {
            Header();
            return true;
        }
        if (depth == 1 && name == "body" && headerSeen_ && !bodySeen_) {
            bodySeen_ = true;
            return false;
        }
        if (depth == 1 && name == "body") throw EInterchangeError(Format(STmxNoHeader, {name_}));
        if (depth == 2 && bodySeen_ && name == "tu") {
            Unit();
            return true;
        }
        throw EInterchangeError(Format(STmxStructure, {name_, AnsiMessageText(name), depth == 1 ? "tmx" : "body", Line()}));
    }

    void Root() {
        rootSeen_ = true;
        const xmlChar* ns = xmlTextReaderConstNamespaceUri(reader_);
        if (Name() != "tmx" || ns)
            throw EInterchangeError(Format(SNotTmx, {name_, AnsiMessageText(Text(xmlTextReaderConstName(reader_)))}));
        const std::string version = Attribute("version");
        if (!IsReadableTmxVersion(version)) throw EInterchangeError(Format(STmxVersion, {name_, AnsiMessageText(version)}));
    }

    void Header() {
        headerSeen_ = true;
        const std::string sourceLanguage = Attribute("srclang");
        if (sourceLanguage.empty()) throw EInterchangeError(Format(STmxNoHeader, {name_}));
        if (handler_.Header) handler_.Header(sourceLanguage);
    }

    void Unit() {
        const int line = Line();
        const std::string xml = Owned(xmlTextReaderReadOuterXml(reader_));
        if (!error_.empty()) Fail();
        if (HasEntityReference(xml)) throw EInterchangeError(Format(SEntitiesRefused, {name_}));
        pugi::xml_document unit;
        if (!unit.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8))
            Fail();
        TTmxUnit content;
        for (const pugi::xml_node& variant : unit.first_child().children("tuv")) {
            pugi::xml_attribute language = variant.attribute("xml:lang");
            if (!language) language = variant.attribute("lang");
            if (!language || !*language.value()) throw EInterchangeError(Format(STmxVariantWithoutLanguage, {name_, line}));
            content.Variants.push_back({language.value(), InlineText(variant.child("seg"))});
        }
        if (handler_.Unit) handler_.Unit(content);
    }

    xmlTextReader* reader_;
    const std::string& name_;
    const TTmxHandler& handler_;
    std::string error_;
    bool rootSeen_ = false;
    bool headerSeen_ = false;
    bool bodySeen_ = false;
};

void Run(ReaderPtr reader, const std::string& name, const TTmxHandler& handler) {
    if (!reader) throw EInterchangeError(Format(SNotXmlFile, {name, "cannot be opened"}));
    TmxStream(reader.get(), name, handler).Run();
}

}  // namespace

void ReadTmxFile(const std::string& fileName, const TTmxHandler& handler) {
    Run(ReaderPtr(xmlReaderForFile(fileName.c_str(), nullptr, kReaderOptions)), fileName, handler);
}

void ReadTmxText(std::string_view bytes, const std::string& name, const TTmxHandler& handler) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw EInterchangeError(Format(SNotXmlFile, {name, "too large"}));
    Run(ReaderPtr(xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr, kReaderOptions)),
        name, handler);
}

}  // namespace localizer
