/*
 * Builds the text dumps and the corpus file lists that the form tests compare against. Dump walks
 * a component tree depth first: it writes each component, each property name and each value, with
 * the value's nested elements and collection items, at growing indentation. Two trees are then
 * compared by comparing their dumps. Float values pass through CanonicalFloat, so a number read
 * from text and the same number read from a binary form dump alike. FirstDifference turns a
 * mismatch into a short message naming the first differing line. CorpusForms lists the .dfm files
 * under the first corpus directory found.
 */
#pragma once
// Helpers of the form model tests: a dump of a whole tree for comparisons, corpus file lists.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "model/forms/TComponentHelper.h"

namespace localizer::testing {

// Declared ahead because DumpComponent and DumpValue call each other: collection items are
// components, and components hold values.
inline void DumpValue(std::string& out, const TCHValue& value, const std::string& indent);

// A float text as its value (binary forms keep the number, not the digits of the text).
inline std::string CanonicalFloat(const std::string& text) {
    long double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // A text that is not consumed completely, an empty one included, is marked rather than thrown,
    // so the dump shows the offending digits.
    if (parsed.ptr != text.data() + text.size()) return "unparsable " + text;
    char buffer[64];
    // to_chars without a format writes the shortest text that reads back as the same long double,
    // so "1.50" and "1.5" both dump as "1.5".
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Only float values are canonicalised; every other type is compared by its exact text.
inline std::string ValueText(const TCHValue& value, const std::string& text) {
    return value.PropType == ptFloat ? CanonicalFloat(text) : text;
}

inline void DumpComponent(std::string& out, const TComponentHelper& c, const std::string& indent) {
    out += indent + "component kind=" + std::to_string(c.Kind) + " name=" + c.Name + " class=" + c.ClassName +
           " order=" + std::to_string(c.OrderIndex) + " item=" + std::to_string(c.CollectionIndex) + "\n";
    for (const auto& p : c.Properties) {
        out += indent + "  " + p->Name + "\n";
        DumpValue(out, *p, indent + "    ");
    }
    for (const auto& child : c.Children) DumpComponent(out, *child, indent + "  ");
}

inline void DumpValue(std::string& out, const TCHValue& value, const std::string& indent) {
    out += indent + "type=" + std::to_string(value.PropType) + " float=" + std::to_string(int(value.FloatType)) +
           " state=" + std::to_string(value.State) + " original=[" + ValueText(value, value.OriginalValue) +
           "] translation=[" + ValueText(value, value.TranslatedValue) + "]\n";
    for (const auto& e : value.Elements) DumpValue(out, *e, indent + "  ");
    for (const auto& item : value.CollectionItems) DumpComponent(out, *item, indent + "  ");
}

inline std::string Dump(const TComponentHelper& root) {
    std::string out;
    DumpComponent(out, root, "");
    return out;
}

// "" when equal, else the first differing line of each text.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    // line counts the newlines in the shared prefix, and start marks where the current line
    // begins. Because the prefix is common to both texts, start is valid in a and in b.
    size_t line = 1, start = 0, i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        if (a[i] == '\n') ++line, start = i + 1;
        ++i;
    }
    // When no newline follows, find returns npos and substr takes the rest of the text.
    auto lineAt = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
    return "line " + std::to_string(line) + ":\n  " + lineAt(a) + "\n  " + lineAt(b);
}

inline std::string CorpusDir() {
    // The directory beside the source tree is tried first. When neither exists, the empty result
    // makes CorpusForms return no files.
    for (const char* candidate : {LOCALIZER_SOURCE_DIR "/../shared/corpus", "/work/shared/corpus"})
        if (std::filesystem::is_directory(candidate)) return candidate;
    return {};
}

// Every .dfm file of the corpus (any letter case), sorted.
inline std::vector<std::string> CorpusForms() {
    std::vector<std::string> files;
    const std::string dir = CorpusDir();
    if (dir.empty()) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        // Lower-casing the extension lets ".DFM" and ".Dfm" count as forms too.
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".dfm") files.push_back(entry.path().string());
    }
    // Sorting makes the file order, and so the order of test traces, independent of directory
    // iteration.
    std::sort(files.begin(), files.end());
    return files;
}

inline const char* kDamagedForm = "ExFF2SimplePlannerU1.dfm";

}  // namespace localizer::testing
