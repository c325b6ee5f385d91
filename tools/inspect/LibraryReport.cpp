/*
 * Writes a listing of a library's contents to a stream in a fixed order: file name, resources,
 * forms with their captions, strings, then version data. Each section opens with a heading that
 * carries "none" when it is empty. Every text goes through DisplayText, so it reads exactly as the
 * expectation checks compare it.
 */
#include "LibraryReport.h"

#include "LibraryExpectation.h"
#include "env/Format.h"

namespace localizer {
namespace {

// The heading, or the heading and "none" when there is nothing under it.
bool Heading(std::ostream& out, const char* title, bool empty) {
    // An empty section prints on one line, for example "Strings: none"; the return value tells the
    // caller whether to list entries.
    out << title << (empty ? " none\n" : "\n");
    return !empty;
}

void PrintResources(std::ostream& out, const LibraryContents& contents) {
    if (!Heading(out, "Resources:", contents.Resources.empty())) return;
    // The language prints as four hex digits after "$", so 1031 shows as $0407.
    for (const LibraryResource& resource : contents.Resources)
        out << "  " << resource.Type << " " << resource.Name
            << Format(", language $%.4x, %d bytes", {resource.Language, resource.Size}) << "\n";
}

void PrintForms(std::ostream& out, const LibraryContents& contents) {
    if (!Heading(out, "Forms:", contents.Forms.empty())) return;
    for (const LibraryForm& form : contents.Forms) {
        out << "  " << form.ResourceName << ": " << form.ClassName << "\n";
        for (const auto& [path, text] : form.Captions) out << "    " << path << " = " << DisplayText(text) << "\n";
    }
}

void PrintStrings(std::ostream& out, const LibraryContents& contents) {
    if (!Heading(out, "Strings:", contents.Strings.empty())) return;
    for (const auto& [id, text] : contents.Strings) out << "  " << id << " = " << DisplayText(text) << "\n";
}

void PrintVersion(std::ostream& out, const LibraryContents& contents) {
    if (!Heading(out, "Version:", !contents.Version)) return;
    // Version is dereferenced only after Heading has confirmed that it is present.
    const LibraryVersion& version = *contents.Version;
    out << "  " << version.FileVersion << Format(", language $%.4x", {version.Language}) << "\n";
    for (const auto& [language, codePage] : version.Translations)
        out << Format("  Translation: language $%.4x, code page %d", {language, codePage}) << "\n";
    for (const auto& [key, text] : version.Strings) out << "  " << key << " = " << DisplayText(text) << "\n";
}

}  // namespace

void PrintLibraryContents(std::ostream& out, const LibraryContents& contents) {
    out << "Library: " << contents.FileName << "\n";
    PrintResources(out, contents);
    PrintForms(out, contents);
    PrintStrings(out, contents);
    PrintVersion(out, contents);
}

}  // namespace localizer
