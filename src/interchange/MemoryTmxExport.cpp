#include "interchange/MemoryTmxExport.h"

#include <map>

#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/Utf8Text.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/LanguageTag.h"
#include "interchange/TmxWriter.h"
#include "memory/DatabaseTables.h"
#include "memory/TZRTable.h"
#include "memory/TdatTranslationHistory.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

class MemoryExport {
public:
    MemoryExport(TZRDatabase& database, const std::string& fileName, LangID sourceLanguage,
                 const std::vector<LangID>& languages)
        : sources_(database, StrIdxTable()),
          translations_(database, TrnsHistTable()),
          sourceTag_(RequiredLanguageTag(sourceLanguage)),
          languages_(languages),
          systemCodePage_(SystemAnsiCodePage()),
          writer_(fileName, sourceTag_) {
        sources_.ReadOnly = translations_.ReadOnly = true;
        translations_.SetIndexName("ByID");
    }

    TTmxExportResult Run() {
        sources_.Open();
        translations_.Open();
        TField& source = sources_.FieldByName("SourceString");
        TField& id = sources_.FieldByName("StrID");
        for (sources_.First(); !sources_.Eof(); sources_.Next()) {
            const std::string text = DecodeDbLiteral(source.AsString());
            if (!text.starts_with(kResourceStringPrefix)) Source(text, id.AsString());
        }
        writer_.Finish();
        for (const auto& [language, count] : untagged_) result_.Untagged.emplace_back(language, count);
        return result_;
    }

private:
    void Source(const std::string& text, const std::string& id) {
        TTmxUnit unit;
        unit.Variants.push_back({sourceTag_, Utf8(systemCodePage_, text)});
        translations_.SetRange({id});
        TField& language = translations_.FieldByName("LangId");
        TField& translation = translations_.FieldByName("Translation");
        for (; !translations_.Eof(); translations_.Next()) {
            const auto languageId = static_cast<LangID>(language.AsInteger());
            if (!LanguageSelected(languageId, languages_)) continue;
            const std::string& tag = CachedTag(languageId);
            if (tag.empty()) {
                ++untagged_[languageId];
                continue;
            }
            unit.Variants.push_back({tag, Utf8(LanguageAnsiCodePage(languageId), DecodeDbLiteral(translation.AsString()))});
        }
        if (unit.Variants.size() < 2) return;
        writer_.Unit(unit);
        ++result_.Units;
        result_.Translations += static_cast<int64_t>(unit.Variants.size() - 1);
    }

    const std::string& CachedTag(LangID id) {
        auto found = tags_.find(id);
        if (found == tags_.end()) found = tags_.emplace(id, LanguageTag(id)).first;
        return found->second;
    }

    static std::string Utf8(unsigned codePage, std::string_view text) { return WideToUtf8(AnsiToWide(codePage, text)); }

    TZRTable sources_;
    TZRTable translations_;
    std::string sourceTag_;
    const std::vector<LangID>& languages_;
    unsigned systemCodePage_;
    TTmxWriter writer_;
    std::map<LangID, std::string> tags_;
    std::map<LangID, int64_t> untagged_;
    TTmxExportResult result_;
};

}  // namespace

std::vector<std::string> TTmxExportResult::SummaryLines() const {
    std::vector<std::string> lines = {Format(STmxUnitsWritten, {static_cast<long long>(Units)}),
                                      Format(STmxTranslationsWritten, {static_cast<long long>(Translations)})};
    for (const auto& [language, count] : Untagged)
        lines.push_back(Format(STmxUntagged, {static_cast<unsigned>(language), static_cast<long long>(count)}));
    return lines;
}

TTmxExportResult ExportMemoryToTmx(TZRDatabase& database, const std::string& fileName, LangID sourceLanguage,
                                   const std::vector<LangID>& languages) {
    return MemoryExport(database, fileName, sourceLanguage, languages).Run();
}

}  // namespace localizer
