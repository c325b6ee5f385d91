#include "cli/ProgramBanner.h"

#include <string>

#include "env/CodePage.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "restools/VersionInfoQuery.h"

namespace localizer {
namespace {

std::u16string ReplaceCopyrightSign(std::u16string text) {
    // Searching on from pos + 3 steps past the inserted "(c)", so the replacement text is never
    // scanned again.
    for (size_t pos = text.find(u'\u00A9'); pos != std::u16string::npos; pos = text.find(u'\u00A9', pos + 3))
        text.replace(pos, 1, u"(c)");
    return text;
}

}  // namespace

void ShowProgramBanner(ConsoleOutput& out, std::string_view versionResource) {
    if (!versionResource.empty()) {
        VersionInfoQuery query(versionResource);
        auto translations = query.Translations();
        if (!translations.empty()) {
            // Language 0x0409 with code page 1252 (0x04E4) gives 0x040904E4, written as the key
            // "040904e4".
            const std::string key =
                Format("%8.8x", {static_cast<unsigned>(translations[0].language) * 65536u + translations[0].codePage});
            for (const char* name : {"FileDescription", "LegalCopyright"}) {
                auto text = query.QueryString("\\StringFileInfo\\" + key + "\\" + name);
                out.Line(WideToAnsi(SystemAnsiCodePage(), ReplaceCopyrightSign(text.value_or(u""))));
            }
        }
        if (auto fixed = query.Fixed()) {
            out.Line(Format("Version %d.%d.%d.%d", {fixed->fileVersionMS >> 16, fixed->fileVersionMS & 0xFFFF,
                                                     fixed->fileVersionLS >> 16, fixed->fileVersionLS & 0xFFFF}));
        }
    }
    out.Line();
}

}  // namespace localizer
