#include "interchange/XliffDocumentReader.h"

#include <cstring>
#include <pugixml.hpp>
#include <set>

#include "env/Format.h"
#include "interchange/InlineText.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/XliffStates.h"

namespace localizer {
namespace {

bool Named(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// pugixml expands no entities but the predefined ones; a document type with an internal subset
// (where entities are declared) is refused.
void Parse(pugi::xml_document& document, std::string_view bytes, const std::string& name) {
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!result)
        throw EInterchangeError(
            Format(SNotXmlFile, {name, Format(SAtByte, {result.description(), static_cast<long long>(result.offset)})}));
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_doctype && std::strchr(node.value(), '['))
            throw EInterchangeError(Format(SEntitiesRefused, {name}));
}

bool IsXliffNamespace(std::string_view ns) { return ns.starts_with("urn:oasis:names:tc:xliff:document:"); }

void CheckRoot(const pugi::xml_node& root, const std::string& name) {
    const std::string_view ns = root.attribute("xmlns").value();
    const std::string_view version = root.attribute("version").value();
    const bool xliff = Named(root, "xliff");
    if (xliff && IsXliffNamespace(ns) && ns != kXliffNamespace)
        throw EInterchangeError(Format(SXliffVersion, {name, MessageText(ns.substr(ns.rfind(':') + 1))}));
    if (!xliff || ns != kXliffNamespace) throw EInterchangeError(Format(SNotXliff, {name, MessageText(root.name()), MessageText(ns)}));
    if (version != kXliffVersion) throw EInterchangeError(Format(SXliffVersion, {name, MessageText(version)}));
}

class UnitCollector {
public:
    explicit UnitCollector(TXliffFile& file) : file_(file) {}

    // Units directly in the body and in groups, in document order.
    void Collect(const pugi::xml_node& container) {
        for (const pugi::xml_node& child : container.children()) {
            if (Named(child, "group")) Collect(child);
            if (Named(child, "trans-unit")) Unit(child);
        }
    }

private:
    void Unit(const pugi::xml_node& element) {
        const pugi::xml_attribute id = element.attribute("id");
        if (!id || !*id.value()) throw EInterchangeError(Format(SXliffNoTransUnitId, {MessageText(file_.Original)}));
        if (!ids_.insert(id.value()).second)
            throw EInterchangeError(Format(SXliffDuplicateId, {MessageText(id.value()), MessageText(file_.Original)}));
        const pugi::xml_node source = element.child("source");
        if (!source) throw EInterchangeError(Format(SXliffNoSource, {MessageText(id.value()), MessageText(file_.Original)}));
        TXliffUnit unit;
        unit.Id = id.value();
        unit.Protected = std::string_view(element.attribute("translate").value()) == "no";
        unit.Source = InlineText(source);
        if (const pugi::xml_node target = element.child("target")) {
            unit.Target = InlineText(target);
            unit.TargetState = target.attribute("state").value();
        }
        file_.Units.push_back(std::move(unit));
    }

    TXliffFile& file_;
    std::set<std::string> ids_;
};

}  // namespace

std::vector<TXliffFile> ReadXliffDocument(std::string_view bytes, const std::string& name) {
    pugi::xml_document document;
    Parse(document, bytes, name);
    const pugi::xml_node root = document.document_element();
    CheckRoot(root, name);
    std::vector<TXliffFile> files;
    for (const pugi::xml_node& element : root.children("file")) {
        TXliffFile& file = files.emplace_back();
        file.Original = element.attribute("original").value();
        file.TargetLanguage = element.attribute("target-language").value();
        UnitCollector(file).Collect(element.child("body"));
    }
    return files;
}

}  // namespace localizer
