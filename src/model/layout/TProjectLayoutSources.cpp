/*
 * Finds, for the layout builder, the module a form inherits from and the module whose form is of a
 * given class. The constructor indexes the open project's modules that have a root component by
 * the upper-cased class name of that root. Ancestor first uses the ancestor file the module itself
 * names. Otherwise, for an inherited root, it reads the unit beside the form file, takes the
 * ancestor class from that unit's class declaration, and looks that class up in the index.
 */
#include "model/layout/TProjectLayoutSources.h"

#include <fstream>
#include <sstream>

#include "env/AnsiCase.h"
#include "env/FileNames.h"
#include "env/WindowsPath.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

bool IsIdentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    return i;
}

// True when the text at i is the word (ignoring case) and i ends it.
bool WordAt(std::string_view text, size_t& i, std::string_view word) {
    // The word must fit in the text and match ignoring case, and the next character must not
    // continue an identifier, so "class" does not match the start of "classes"; i moves only on
    // success.
    if (i + word.size() > text.size() || !SameText(text.substr(i, word.size()), word)) return false;
    if (i + word.size() < text.size() && IsIdentChar(text[i + word.size()])) return false;
    i += word.size();
    return true;
}

// The unit is the form file with the extension ".pas"; when it is not found the result is empty,
// so DeclaredAncestorClass finds nothing and Ancestor returns null.
std::string ReadUnit(const std::string& formFile) {
    const std::string unit = ResolvePath(ChangeFileExt(formFile, ".pas"));
    if (!FileExistsNoCase(unit)) return {};
    std::ifstream in(unit, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string DeclaredAncestorClass(std::string_view unitText, std::string_view className) {
    for (size_t i = 0; i < unitText.size(); ++i) {
        // A match must also begin a word, so "TForm2" inside "XTForm2" is passed over; after any
        // failed step the loop goes on from the next position.
        if ((i > 0 && IsIdentChar(unitText[i - 1])) || !WordAt(unitText, i, className)) continue;
        size_t j = SkipBlanks(unitText, i);
        // Each following token must be there in order, so a variable "Form2: TForm2;" is skipped
        // because ';' follows the name and not '='; "TForm2 = class" without a parenthesis is
        // skipped too.
        if (j >= unitText.size() || unitText[j] != '=') continue;
        j = SkipBlanks(unitText, j + 1);
        if (!WordAt(unitText, j, "class")) continue;
        j = SkipBlanks(unitText, j);
        if (j >= unitText.size() || unitText[j] != '(') continue;
        j = SkipBlanks(unitText, j + 1);
        const size_t start = j;
        while (j < unitText.size() && (IsIdentChar(unitText[j]) || unitText[j] == '.')) ++j;
        std::string ancestor(unitText.substr(start, j - start));
        // A unit-qualified name ("Unit1.TForm1") names the class after the dot.
        if (const size_t dot = ancestor.rfind('.'); dot != std::string::npos) ancestor.erase(0, dot + 1);
        return ancestor;
    }
    return {};
}

TProjectLayoutSources::TProjectLayoutSources(TProjectData& project) : project_(project) {
    // Keys are upper-case ASCII so that lookups ignore case; when two modules have the same class,
    // emplace keeps the first.
    for (const TModuleListEntry& entry : project.Modules())
        if (entry.Module && entry.Module->Root)
            byClass_.emplace(UpperCaseAscii(entry.Module->Root->ClassName), entry.Module.get());
}

const TModuleHelper* TProjectLayoutSources::Ancestor(const TModuleHelper& module) const {
    // A file name the project settings give takes precedence over the unit; only an inherited root
    // is looked up through its unit text.
    if (!module.AncestorFileName.empty()) return project_.FindModule(module.AncestorFileName);
    if (!module.Root || module.Root->Kind != ckInherited) return nullptr;
    const std::string ancestor = DeclaredAncestorClass(ReadUnit(module.FileName), module.Root->ClassName);
    return ancestor.empty() ? nullptr : FormOfClass(ancestor);
}

const TModuleHelper* TProjectLayoutSources::FormOfClass(std::string_view className) const {
    auto found = byClass_.find(UpperCaseAscii(className));
    return found == byClass_.end() ? nullptr : found->second;
}

}  // namespace localizer
