/*
 * Reads ITE XML translation tables and hands each original and translation pair to a callback.
 * Parse picks an encoding from the XML declaration for pugixml. ReadITEXML then walks each
 * top-level TTABLE with one Reader, whose ReadHead sets the target languages that the following
 * PACKAGE elements pair their TRANSLATION elements with, by position. Element texts go from UTF-8
 * into the system ANSI code page before unescaping.
 */
#include "memory/ITEXMLFile.h"

#include <strings.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <vector>

#include "env/CodePage.h"
#include "env/Format.h"
#include "env/StrToInt.h"
#include "env/StreamErrors.h"
#include "env/SystemCodePages.h"
#include "env/TextUtils.h"
#include "env/Utf8Text.h"
#include "uilang/AbbreviationToLangId.h"

namespace localizer {
namespace {

// ReadHead reads at most this many TARGET-LOCALE elements; later ones are ignored.
constexpr int kMaxTargetLocales = 129;

bool IsElement(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && ::strcasecmp(node.name(), name) == 0;
}

// The encoding named by the XML declaration, in lower case; empty when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
    // Only a declaration at the very first byte counts; anything before "<?xml" gives an empty
    // encoding and leaves detection to pugixml.
    if (bytes.substr(0, 5) != "<?xml") return {};
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) return {};
    const size_t quote = declaration.find_first_of("\"'", name);
    if (quote == std::string_view::npos) return {};
    const size_t end = declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos) return {};
    std::string encoding(declaration.substr(quote + 1, end - quote - 1));
    for (char& c : encoding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return encoding;
}

// pugixml reads the Unicode encodings and Latin-1 itself; text in a Windows code page is
// turned into UTF-8 first.
pugi::xml_parse_result Parse(pugi::xml_document& document, std::string_view bytes) {
    const std::string encoding = DeclaredEncoding(bytes);
    if (encoding == "iso-8859-1" || encoding == "latin1")
        return document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_latin1);
    // Example: "windows-1252" and "cp1252" both give code page 1252, and the bytes are converted
    // to UTF-8. A name with no number after the prefix, or a number not above zero, falls through
    // to automatic detection.
    for (const char* prefix : {"windows-", "cp"}) {
        const std::string_view name(encoding);
        int codePage = 0;
        if (name.substr(0, std::string_view(prefix).size()) == prefix &&
            TryStrToInt(name.substr(std::string_view(prefix).size()), codePage) && codePage > 0) {
            const std::string utf8 = WideToUtf8(AnsiToWide(static_cast<unsigned>(codePage), bytes));
            return document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
        }
    }
    return document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
}

class Reader {
public:
    explicit Reader(const ITETranslationHandler& add) : add_(add), codePage_(SystemAnsiCodePage()) {}

    void ReadTable(const pugi::xml_node& table) {
        // A PACKAGE before the first HEAD is skipped because no targets are known yet; a later
        // HEAD replaces the targets for the packages after it.
        bool headSeen = false;
        for (const pugi::xml_node& child : table.children()) {
            if (IsElement(child, "HEAD")) {
                headSeen = true;
                ReadHead(child);
            } else if (IsElement(child, "PACKAGE") && headSeen) {
                ReadPackage(child);
            }
        }
    }

private:
    // The element's text: its first child, when that is text.
    std::string Text(const pugi::xml_node& element) const {
        const pugi::xml_node first = element.first_child();
        // Only the first child is looked at, so text after a comment or child element reads as
        // empty.
        if (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata) return {};
        return WideToAnsi(codePage_, Utf8ToWide(first.value()));
    }

    void ReadHead(const pugi::xml_node& head) {
        targets_.clear();
        int index = 0;
        for (const pugi::xml_node& locale : head.children()) {
            if (!IsElement(locale, "TARGET-LOCALE")) continue;
            if (index++ >= kMaxTargetLocales) break;
            const std::string text = Text(locale);
            const size_t space = text.find(' ');
            // The abbreviation is the three characters after the first space, or the first three
            // of the text when it has none: "x abc" and "abcd" both give "abc".
            const std::string abbreviation = text.substr(space == std::string::npos ? 0 : space + 1, 3);
            // An empty abbreviation adds no target but still counts toward kMaxTargetLocales, and
            // translations then pair with the remaining targets by position.
            if (abbreviation.empty()) continue;
            const LangID language = AbbreviationToLangId(abbreviation);
            if (language == 0) throw EITEXMLError("Unknown language abbr.: " + abbreviation);
            targets_.push_back(language);
        }
    }

    // A pair with an empty side, or without a translation for a target, adds nothing.
    void ReadPackage(const pugi::xml_node& package) {
        pugi::xml_node string;
        // The loop overwrites string each time, so the last STRING child is the one read.
        for (const pugi::xml_node& child : package.children())
            if (IsElement(child, "STRING")) string = child;
        if (!string) return;
        std::string original;
        std::vector<pugi::xml_node> translations;
        bool originalSeen = false;
        for (const pugi::xml_node& child : string.children()) {
            if (IsElement(child, "ORIGINAL") && !originalSeen) {
                original = Text(child);
                originalSeen = true;
            } else if (IsElement(child, "TRANSLATION")) {
                translations.push_back(child);
            }
        }
        // Blankness is tested before unescaping; an original that unescapes to empty is dropped by
        // the source check below.
        if (TrimBlanks(original).empty()) return;
        const std::string source = UnescapeITEString(original);
        // Extra translations or extra targets are ignored.
        for (size_t n = 0; n < targets_.size() && n < translations.size(); ++n) {
            const std::string translation = UnescapeITEString(Text(translations[n]));
            if (!source.empty() && !translation.empty()) add_(source, translation, targets_[n]);
        }
    }

    const ITETranslationHandler& add_;
    unsigned codePage_;
    std::vector<LangID> targets_;
};

}  // namespace

// Example: "a\"b" x "c" gives a"bc. The text between quotes is kept, the backslash makes the next
// quote literal, and the unquoted x and blanks are dropped. A backslash at the very end is
// dropped.
std::string UnescapeITEString(std::string_view value) {
    std::string result;
    bool quoted = false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            if (c == '\\') {
                if (++i == value.size()) break;
                result += value[i];
            } else {
                result += c;
            }
        }
    }
    return result;
}

// Element names are matched ignoring case at every level. A parse failure reports pugixml's byte
// offset and description.
void ReadITEXML(std::string_view bytes, const ITETranslationHandler& add) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = Parse(document, bytes);
    if (!parsed)
        throw EITEXMLError(Format("Error in XML document at offset %d: %s",
                                  {static_cast<long long>(parsed.offset), parsed.description()}));
    Reader reader(add);
    for (const pugi::xml_node& node : document.children())
        if (IsElement(node, "TTABLE")) reader.ReadTable(node);
}

void ReadITEXMLFile(const std::string& fileName, const ITETranslationHandler& add) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EFOpenError(Format(SFOpenError, {fileName}));
    // The whole file is read into memory; bad() after the read turns a failed read into the same
    // open error.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EFOpenError(Format(SFOpenError, {fileName}));
    ReadITEXML(bytes, add);
}

}  // namespace localizer
