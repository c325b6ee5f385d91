#include "interchange/XliffDocumentReader.h"

#include <cstring>
#include <pugixml.hpp>
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "env/Format.h"
#include "env/Utf8Text.h"
#include "interchange/InlineText.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/XliffStates.h"
#include "interchange/XmlTreeWalk.h"

namespace localizer {
namespace {

bool Named(const pugi::xml_node& node, std::string_view name) {
    // Text and other non-element nodes never match, whatever their value.
    return node.type() == pugi::node_element && LocalName(node) == name;
}

pugi::xml_node Child(const pugi::xml_node& element, std::string_view name) {
    // It gives the first match, or a null node that tests false.
    for (const pugi::xml_node& child : element.children())
        if (Named(child, name)) return child;
    return {};
}

// translate-toolkit keeps a PO entry's location, our id, in a context group of the unit.
void AddLocations(const pugi::xml_node& element, std::vector<std::string>& names) {
    // Only location groups and their sourcefile contexts count. A text longer than the limit is
    // skipped without an error, unlike the attributes checked by CheckNameLength.
    for (const pugi::xml_node& group : element.children())
        if (Named(group, "context-group") && std::string_view(group.attribute("purpose").value()) == "location")
            for (const pugi::xml_node& context : group.children())
                if (Named(context, "context") && std::string_view(context.attribute("context-type").value()) == "sourcefile" &&
                    std::strlen(context.text().get()) <= kMaxXliffNameLength)
                    names.push_back(context.text().get());
}

// translate-toolkit's conversions of PO files carry the PO header as a unit of its own.
bool IsPoHeader(const pugi::xml_node& unit) {
    return std::string_view(unit.attribute("restype").value()) == "x-gettext-domain-header";
}

std::optional<bool> Approved(const pugi::xml_node& element) {
    const std::string_view approved = element.attribute("approved").value();
    // Any other value, including "Yes", gives no answer.
    if (approved == "yes") return true;
    if (approved == "no") return false;
    return std::nullopt;
}

// Codes in the target that the source does not hold, each as often as it comes.
bool AddsCodes(const pugi::xml_node& source, const pugi::xml_node& target) {
    const std::vector<std::string> sourceCodes = InlineCodes(source), targetCodes = InlineCodes(target);
    // std::includes counts repeats. For example, source {g1, x2} and target {g1, g1} give true,
    // because the second g1 is not in the source.
    return !std::includes(sourceCodes.begin(), sourceCodes.end(), targetCodes.begin(), targetCodes.end());
}

// The names and codes the reader takes from attributes are short; a longer one is refused
// before it is held or shown anywhere.
void CheckNameLength(const std::string& name, const pugi::xml_node& element, const char* attribute) {
    // A missing attribute reads as "" and passes.
    if (std::strlen(element.attribute(attribute).value()) > kMaxXliffNameLength)
        throw EInterchangeError(
            Format(SXliffNameTooLong, {name, attribute, element.name(), static_cast<long long>(kMaxXliffNameLength)}));
}

// pugixml reads UTF-16, UTF-32 and Latin-1 by their byte-order mark or declaration; anything it
// takes for UTF-8 has to be.
void CheckUtf8(std::string_view bytes, const pugi::xml_parse_result& result, const std::string& name) {
    // Text in the other encodings has already been converted by pugixml, so only bytes read as
    // UTF-8 are checked here.
    if (result.encoding != pugi::encoding_utf8) return;
    const size_t wellFormed = WellFormedUtf8Prefix(bytes);
    if (wellFormed != bytes.size())
        throw EInterchangeError(Format(SXliffNotUtf8, {name, static_cast<long long>(wellFormed)}));
}

// pugixml expands no entities but the predefined ones; a document type with an internal subset
// (where entities are declared) is refused.
void Parse(pugi::xml_document& document, std::string_view bytes, const std::string& name) {
    // parse_ws_pcdata keeps text that is only white space, such as a segment of spaces, and
    // parse_doctype keeps the document type as a node so it can be checked below.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!result)
        throw EInterchangeError(
            Format(SNotXmlFile, {name, Format(SAtByte, {result.description(), static_cast<long long>(result.offset)})}));
    CheckUtf8(bytes, result, name);
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_doctype && std::strchr(node.value(), '['))
            throw EInterchangeError(Format(SEntitiesRefused, {name}));
}

bool IsXliffNamespace(std::string_view ns) { return ns.starts_with("urn:oasis:names:tc:xliff:document:"); }

void CheckRoot(const pugi::xml_node& root, const std::string& name) {
    const std::string_view ns = root.attribute("xmlns").value();
    const std::string_view version = root.attribute("version").value();
    const bool xliff = Named(root, "xliff");
    // Another version's XLIFF namespace is reported as a version error, with its last segment:
    // "urn:oasis:names:tc:xliff:document:2.0" gives "2.0".
    if (xliff && IsXliffNamespace(ns) && ns != kXliffNamespace)
        throw EInterchangeError(Format(SXliffVersion, {name, AnsiMessageText(ns.substr(ns.rfind(':') + 1))}));
    // The namespace is read only from the root's xmlns attribute.
    if (!xliff || ns != kXliffNamespace) throw EInterchangeError(Format(SNotXliff, {name, AnsiMessageText(root.name()), AnsiMessageText(ns)}));
    if (version != kXliffVersion) throw EInterchangeError(Format(SXliffVersion, {name, AnsiMessageText(version)}));
}

class UnitCollector {
public:
    UnitCollector(TXliffFile& file, const std::string& name) : file_(file), name_(name) {}

    // Units directly in the body and in groups, in document order.
    void Collect(const pugi::xml_node& body) {
        WalkDescendants(body, [this](const pugi::xml_node& node) {
            if (Named(node, "trans-unit") && !IsPoHeader(node)) Unit(node);
            // The callback answers true only for <group>, which lets the walk reach the units
            // inside groups.
            return Named(node, "group");
        });
    }

private:
    void Unit(const pugi::xml_node& element) {
        const pugi::xml_attribute id = element.attribute("id");
        // A missing or empty id is refused, and the message names the file's original.
        if (!id || !*id.value()) throw EInterchangeError(Format(SXliffNoTransUnitId, {AnsiMessageText(file_.Original)}));
        CheckNameLength(name_, element, "id");
        if (!ids_.insert(std::string_view(id.value())).second)
            throw EInterchangeError(Format(SXliffDuplicateId, {AnsiMessageText(id.value()), AnsiMessageText(file_.Original)}));
        const pugi::xml_node source = Child(element, "source");
        if (!source) throw EInterchangeError(Format(SXliffNoSource, {AnsiMessageText(id.value()), AnsiMessageText(file_.Original)}));
        CheckNameLength(name_, element, "resname");
        TXliffUnit unit;
        unit.Id = id.value();
        unit.Names.push_back(unit.Id);
        // An empty resname is not added as a name.
        if (const char* resname = element.attribute("resname").value(); *resname) unit.Names.push_back(resname);
        AddLocations(element, unit.Names);
        // Only exactly "no" protects a unit.
        unit.Protected = std::string_view(element.attribute("translate").value()) == "no";
        unit.Approved = Approved(element);
        unit.Source = InlineText(source);
        if (const pugi::xml_node target = Child(element, "target")) {
            // The state is only checked when there is a target.
            CheckNameLength(name_, target, "state");
            unit.Target = InlineText(target);
            unit.TargetState = target.attribute("state").value();
            unit.TargetAddsCodes = AddsCodes(source, target);
        }
        file_.Units.push_back(std::move(unit));
    }

    TXliffFile& file_;
    const std::string& name_;
    std::unordered_set<std::string_view> ids_;  // in the document, which outlives the collector
};

}  // namespace

std::vector<TXliffFile> ReadXliffDocument(std::string_view bytes, const std::string& name) {
    pugi::xml_document document;
    Parse(document, bytes, name);
    const pugi::xml_node root = document.document_element();
    CheckRoot(root, name);
    std::vector<TXliffFile> files;
    for (const pugi::xml_node& element : root.children()) {
        if (!Named(element, "file")) continue;
        CheckNameLength(name, element, "original");
        CheckNameLength(name, element, "target-language");
        // The file is added before its units are collected, so the units are filled in place.
        TXliffFile& file = files.emplace_back();
        file.Original = element.attribute("original").value();
        file.TargetLanguage = element.attribute("target-language").value();
        UnitCollector(file, name).Collect(Child(element, "body"));
    }
    return files;
}

}  // namespace localizer
