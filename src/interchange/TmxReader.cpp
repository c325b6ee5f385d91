/*
 * Streams a TMX document through libxml2's text reader and checks its order of elements as it
 * goes: the root, then one header, then the body and its units. Run reads node by node, and Node
 * decides for each whether the reader goes into the node's children or skips past them. The three
 * seen-flags carry that order from one node to the next. Parser errors arrive through OnError and
 * are kept in error_, which is checked after each unit is expanded and again at the end. Each <tu>
 * is copied into a pugixml document that is reused, so only one unit is held at a time.
 */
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

// Neither DTD loading nor entity substitution is asked for, so an entity reference stays a node of
// its own, which Node and Copy then refuse.
constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The reader is freed on every way out of Run, including the exceptions thrown while reading.
struct ReaderDeleter {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
using ReaderPtr = std::unique_ptr<xmlTextReader, ReaderDeleter>;

// A null string (an attribute that is not there) reads as an empty string, so callers test for
// emptiness only.
std::string Text(const xmlChar* text) { return text ? std::string(reinterpret_cast<const char*>(text)) : std::string(); }

// A string libxml2 allocated, freed after copying.
std::string Owned(xmlChar* text) {
    std::string copy = Text(text);
    xmlFree(text);
    return copy;
}

// A node's name with its namespace prefix ("xml:lang").
std::string QualifiedName(const xmlNs* ns, const xmlChar* name) {
    // An attribute without a namespace keeps its bare name ("lang"), and one in the xml namespace
    // becomes "xml:lang", which is the name Unit looks up.
    std::string qualified = ns && ns->prefix ? Text(ns->prefix) + ":" : std::string();
    return qualified + Text(name);
}

// TMX 1.1 to 1.4 (OmegaT writes 1.1) share the structure read here.
bool IsReadableTmxVersion(std::string_view version) {
    return version == "1.1" || version == "1.2" || version == "1.3" || version == "1.4" || version == "1.4b";
}

// It keeps references to the file name and the handler, so it must not outlive the Run call that
// creates it.
class TmxStream {
public:
    TmxStream(xmlTextReader* reader, const std::string& name, const TTmxHandler& handler)
        : reader_(reader), name_(name), handler_(handler) {
        // The error handler gets this as its context, so the stream must stay in one place while
        // the reader is in use.
        xmlTextReaderSetErrorHandler(reader_, &TmxStream::OnError, this);
    }

    void Run() {
        int status = xmlTextReaderRead(reader_);
        while (status == 1) status = Node() ? xmlTextReaderNext(reader_) : xmlTextReaderRead(reader_);
        // An error can be recorded by OnError while the status stays positive, so either sign of
        // failure throws.
        if (status < 0 || !error_.empty()) Fail();
        if (!rootSeen_) throw EInterchangeError(Format(SNotXmlFile, {name_, "no root element"}));
        // bodySeen_ can only be set after the header, so a missing header and a missing body both
        // end here.
        if (!bodySeen_) throw EInterchangeError(Format(STmxNoHeader, {name_}));
    }

private:
    static void OnError(void* self, const char* message, xmlParserSeverities severity, xmlTextReaderLocatorPtr locator) {
        auto* stream = static_cast<TmxStream*>(self);
        // Only the first error is kept, and warnings are ignored.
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
            // Entity substitution is off, so a reference shows up as its own node and is refused
            // here.
            case XML_READER_TYPE_ENTITY_REFERENCE: throw EInterchangeError(Format(SEntitiesRefused, {name_}));
            case XML_READER_TYPE_ELEMENT: return Element();
            default: return false;
        }
    }

    void DocumentType() {
        const auto* dtd = reinterpret_cast<const xmlDtd*>(xmlTextReaderCurrentNode(reader_));
        // A document type that declares general or parameter entities is refused before any of
        // them could be used.
        if (dtd && (dtd->entities || dtd->pentities)) throw EInterchangeError(Format(SEntitiesRefused, {name_}));
    }

    bool Element() {
        // Depth 0 is the root, depth 1 holds the children of <tmx>, and depth 2 the children of
        // <body>. Deeper elements never get here, because their header or tu has already been
        // skipped whole.
        const int depth = xmlTextReaderDepth(reader_);
        if (depth == 0) {
            Root();
            return false;
        }
        const std::string name = Name();
        // Only the first header is handled. A second one falls through to the structure error
        // below, which names "tmx" as its parent.
        if (depth == 1 && name == "header" && !headerSeen_) {
            Header();
            return true;
        }
        if (depth == 1 && name == "body" && headerSeen_ && !bodySeen_) {
            bodySeen_ = true;
            return false;
        }
        // A body that comes before the header, or a second body, ends here.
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
        // A root in any namespace is refused, even when its local name is tmx.
        if (Name() != "tmx" || ns)
            throw EInterchangeError(Format(SNotTmx, {name_, AnsiMessageText(Text(xmlTextReaderConstName(reader_)))}));
        const std::string version = Attribute("version");
        // A missing version reads as "" and is refused like any other.
        if (!IsReadableTmxVersion(version)) throw EInterchangeError(Format(STmxVersion, {name_, AnsiMessageText(version)}));
    }

    void Header() {
        headerSeen_ = true;
        const std::string sourceLanguage = Attribute("srclang");
        if (sourceLanguage.empty()) throw EInterchangeError(Format(STmxNoHeader, {name_}));
        // Header returns true to its caller, so the header's own children are skipped.
        if (handler_.Header) handler_.Header(sourceLanguage);
    }

    // The unit's subtree, as libxml2 parsed it, copied into a pugixml document.
    void Unit() {
        // The line is taken before Expand, so messages point at the start of the unit.
        const int line = Line();
        const xmlNode* tu = xmlTextReaderExpand(reader_);
        // Errors raised while the subtree is expanded only reach error_, so they are checked here,
        // before the unit is handed on.
        if (!tu || !error_.empty()) Fail();
        // The member document is emptied and reused, so memory stays that of one unit.
        unit_.reset();
        Copy(*tu, unit_);
        TTmxUnit content;
        for (const pugi::xml_node& variant : unit_.first_child().children("tuv")) {
            pugi::xml_attribute language = variant.attribute("xml:lang");
            // When there is no xml:lang, a lang without a prefix is accepted as well.
            if (!language) language = variant.attribute("lang");
            // An empty language is refused just like a missing one, and the message gives the line
            // of the tu.
            if (!language || !*language.value()) throw EInterchangeError(Format(STmxVariantWithoutLanguage, {name_, line}));
            content.Variants.push_back({language.value(), InlineText(variant.child("seg"))});
        }
        if (handler_.Unit) handler_.Unit(content);
    }

    // Elements with their attributes, text and CDATA, white space included; comments and
    // processing instructions are left out. Entity references are refused.
    void Copy(const xmlNode& node, pugi::xml_node parent) const {
        switch (node.type) {
            case XML_ELEMENT_NODE: {
                pugi::xml_node element = parent.append_child(QualifiedName(node.ns, node.name).c_str());
                for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next) {
                    std::string value;
                    // An attribute's value is joined from its text children. An entity reference
                    // among them is refused instead of being dropped.
                    for (const xmlNode* part = attribute->children; part; part = part->next) {
                        if (part->type == XML_ENTITY_REF_NODE) throw EInterchangeError(Format(SEntitiesRefused, {name_}));
                        value += Text(part->content);
                    }
                    // Attribute names keep their prefix, so the variant's xml:lang stays findable
                    // under that name.
                    element.append_attribute(QualifiedName(attribute->ns, attribute->name).c_str()) = value.c_str();
                }
                for (const xmlNode* child = node.children; child; child = child->next) Copy(*child, element);
                break;
            }
            case XML_TEXT_NODE:
                parent.append_child(pugi::node_pcdata).set_value(Text(node.content).c_str());
                break;
            case XML_CDATA_SECTION_NODE:
                parent.append_child(pugi::node_cdata).set_value(Text(node.content).c_str());
                break;
            case XML_ENTITY_REF_NODE: throw EInterchangeError(Format(SEntitiesRefused, {name_}));
            // Comments, processing instructions and any other node types are dropped.
            default: break;
        }
    }

    xmlTextReader* reader_;
    const std::string& name_;
    const TTmxHandler& handler_;
    std::string error_;
    // This document is reused for each unit, and Unit resets it before each copy.
    pugi::xml_document unit_;
    bool rootSeen_ = false;
    bool headerSeen_ = false;
    bool bodySeen_ = false;
};

void Run(ReaderPtr reader, const std::string& name, const TTmxHandler& handler) {
    // The reader is null when the file cannot be opened or the reader cannot be created.
    if (!reader) throw EInterchangeError(Format(SNotXmlFile, {name, "cannot be opened"}));
    TmxStream(reader.get(), name, handler).Run();
}

}  // namespace

void ReadTmxFile(const std::string& fileName, const TTmxHandler& handler) {
    // No encoding is passed, so libxml2 takes it from the document itself.
    Run(ReaderPtr(xmlReaderForFile(fileName.c_str(), nullptr, kReaderOptions)), fileName, handler);
}

void ReadTmxText(std::string_view bytes, const std::string& name, const TTmxHandler& handler) {
    // xmlReaderForMemory takes its size as an int, so a larger buffer is refused instead of being
    // cut short.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw EInterchangeError(Format(SNotXmlFile, {name, "too large"}));
    Run(ReaderPtr(xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr, kReaderOptions)),
        name, handler);
}

}  // namespace localizer
