/*
 * Parses a .drc file's text into resource-string items. #DEFINE lines create named items with
 * their numbers, and the lines of each STRINGTABLE…END block set the original text of the item
 * named before the comma. Items are owned through items_, and byName_ maps each upper-cased name
 * to the position of its first item, so every reordering must be followed by IndexNames; Sort does
 * this at the end of each read. LoadForProject clears first and returns the file's date.
 * ImportTranslations reads a second file into a separate helper and copies its effective values
 * onto the items of the same name.
 */
#include "model/project/TResourceStringsHelper.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "env/AnsiCase.h"
#include "env/Escapes.h"
#include "env/Files.h"
#include "env/Format.h"
#include "env/StrToInt.h"
#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "model/forms/FormModelTypes.h"
#include "env/TSymbolFileStream.h"

namespace localizer {
namespace {

// An all-blank text gives an empty view rather than npos arithmetic.
std::string_view TrimLeftBlanksAndTabs(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Only spaces are trimmed here, not tabs.
std::string_view TrimRightSpaces(std::string_view text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view TrimSpaces(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : TrimRightSpaces(text.substr(start));
}

bool StartsWithTextAscii(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// Drops one '\r' before each '\n'. A final newline adds no empty last line, because the loop ends
// once the text is empty: "a\n\nb" gives "a", "", "b", and "" gives no lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string ReadTextFile(const std::string& fileName) {
    TSymbolFileStream stream(fileName, fmOpenRead);
    return stream.ReadAll();
}

// The quoted text of a string-table line, as the file escapes it.
std::string_view TableText(std::string_view rest) {
    // At most one quote is removed at each end, each end on its own, so `  "Hi"` gives `Hi` while
    // escapes stay for ReduceEscapes.
    std::string_view text = TrimSpaces(TrimLeftBlanksAndTabs(rest));
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

}  // namespace

void TResourceStringsHelper::Clear() {
    items_.clear();
    byName_.clear();
}

TResourceStrListItem& TResourceStringsHelper::AddItem(int32_t identifier, const std::string& name) {
    items_.push_back(std::make_unique<TResourceStrListItem>(identifier, name));
    // emplace keeps an existing key, so a duplicate name still maps to its first item. The stored
    // index is the new item's position before any sort.
    byName_.emplace(UpperCaseAscii(name), items_.size() - 1);
    return *items_.back();
}

void TResourceStringsHelper::IndexNames() {
    byName_.clear();
    // Positions change when items are reordered, so the map is rebuilt from scratch.
    for (size_t i = 0; i < items_.size(); ++i) byName_.emplace(UpperCaseAscii(items_[i]->Name()), i);
}

std::optional<size_t> TResourceStringsHelper::IndexOf(const std::string& name) const {
    const auto found = byName_.find(UpperCaseAscii(name));
    return found == byName_.end() ? std::nullopt : std::optional<size_t>(found->second);
}

// With a name, the identifier is ignored; without one, the first item with that identifier wins.
TResourceStrListItem* TResourceStringsHelper::FindItem(int32_t identifier, const std::string& name) {
    if (!name.empty()) {
        const std::optional<size_t> index = IndexOf(name);
        return index ? items_[*index].get() : nullptr;
    }
    for (auto& item : items_)
        if (item->Identifier() == identifier) return item.get();
    return nullptr;
}

void TResourceStringsHelper::Sort() {
    // stable_sort keeps equal names in read order, so the rebuilt map still points at the first of
    // them.
    std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
        return UpperCaseAscii(a->Name()) < UpperCaseAscii(b->Name());
    });
    IndexNames();
}

void TResourceStringsHelper::ReadDrcText(const std::string& text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    bool inTable = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = TrimLeftBlanksAndTabs(lines[i]);
        if (!inTable) {
            if (SameText(line, "STRINGTABLE")) {
                // BEGIN must be on the very next line, compared untrimmed. That line is consumed
                // even when it is something else, and the table is then not entered.
                if (++i < lines.size() && SameText(lines[i], "BEGIN")) inTable = true;
            } else if (StartsWithTextAscii(line, "#DEFINE")) {
                // Skips seven letters of "#DEFINE" plus one separator. "#define SMsg 65432" gives
                // the name "SMsg" and the number "65432"; with no space, the name is empty and the
                // whole rest is read as the number.
                std::string_view declaration = TrimLeftBlanksAndTabs(line.substr(std::min<size_t>(8, line.size())));
                size_t space = declaration.find(' ');
                std::string_view name = space == std::string_view::npos ? std::string_view() : declaration.substr(0, space);
                std::string_view number = space == std::string_view::npos ? declaration : declaration.substr(space + 1);
                AddItem(StrToInt(TrimSpaces(number)), std::string(TrimSpaces(name)));
            }
            continue;
        }
        // Leading blanks were trimmed above, so "  END  " also closes the table.
        if (SameText(TrimRightSpaces(line), "END")) {
            inTable = false;
            continue;
        }
        // Table lines without a comma carry no string and are skipped.
        size_t comma = line.find(',');
        if (comma == std::string_view::npos) continue;
        const std::string name(line.substr(0, comma));
        TResourceStrListItem* item = FindItem(0, name);
        // A number that no #DEFINE named becomes its own item: 123 becomes "#00000123" with
        // identifier 123.
        if (!item && IsDigitsOnly(name)) {
            int32_t identifier = StrToInt(name);
            item = &AddItem(identifier, Format("#%8.8d", {identifier}));
        }
        if (!item) continue;
        // The translation starts as the original, so an unedited item has nothing translated.
        item->SetOriginal(ReduceEscapes(TableText(line.substr(comma + 1))));
        item->SetTranslation(item->Original());
    }
    // Items made by #DEFINE and by bare numbers arrive in file order; sorting also rebuilds
    // byName_.
    Sort();
}

void TResourceStringsHelper::LoadFromFile(const std::string& fileName) { ReadDrcText(ReadTextFile(fileName)); }

double TResourceStringsHelper::LoadForProject(const std::string& projectFileName) {
    Clear();
    // Existence is tested on the macro-expanded name, ignoring case; without a file the helper
    // stays empty and 0 is returned.
    const std::string drcFile = ChangeFileExt(projectFileName, ".DRC");
    if (!FileExistsNoCase(ExpandDelphiMacros(drcFile))) return 0;
    try {
        LoadFromFile(drcFile);
    } catch (const Exception& e) {
        // The reader's message follows the file-naming line, separated by "\r\r".
        throw Exception(Format(SErrorReadingFiles, {drcFile}) + "\r\r" + e.Message());
    }
    return FileModifiedDate(ResolvePath(ExpandDelphiMacros(drcFile)));
}

void TResourceStringsHelper::ImportTranslations(const std::string& fileName) {
    // Only a .DRC extension, in any case, is accepted.
    if (UpperCaseAscii(std::filesystem::path(HostPath(fileName)).extension().string()) != ".DRC")
        throw Exception(SInvalidFile);
    // The imported items live in their own helper, so they never join this list.
    TResourceStringsHelper imported(project_);
    imported.LoadFromFile(fileName);
    for (const auto& source : imported.items_) {
        // Names absent here are ignored. When the imported file repeats a name, its later value
        // wins.
        if (TResourceStrListItem* target = FindItem(0, source->Name())) target->SetTranslation(source->EffectiveValue());
    }
}

}  // namespace localizer
