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
#include "memory/TZRDatabase.h"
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
          store_(database.Store()),
          sourceTag_(RequiredLanguageTag(sourceLanguage)),
          languages_(languages),
          systemCodePage_(SystemAnsiCodePage()),
          writer_(fileName, sourceTag_) {
        sources_.ReadOnly = true;
    }

    TTmxExportResult Run() {
        sources_.Open();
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
        for (const TMemoryTranslation& translation : store_.SourceIdTranslations(id)) {
            const auto languageId = static_cast<LangID>(translation.LangId);
            if (!LanguageSelected(languageId, languages_)) continue;
            const TargetLanguage& target = Target(languageId);
            if (target.Tag.empty()) {
                ++untagged_[languageId];
                continue;
            }
            unit.Variants.push_back({target.Tag, Utf8(target.CodePage, DecodeDbLiteral(translation.Translation))});
        }
        if (unit.Variants.size() < 2) return;
        writer_.Unit(unit);
        ++result_.Units;
        result_.Translations += static_cast<int64_t>(unit.Variants.size() - 1);
    }

    // A language's tag and code page, looked up once.
    struct TargetLanguage {
        std::string Tag;
        unsigned CodePage;
    };
    const TargetLanguage& Target(LangID id) {
        auto found = targets_.find(id);
        if (found == targets_.end()) found = targets_.emplace(id, TargetLanguage{LanguageTag(id), LanguageAnsiCodePage(id)}).first;
        return found->second;
    }

    static std::string Utf8(unsigned codePage, std::string_view text) { return WideToUtf8(AnsiToWide(codePage, text)); }

    TZRTable sources_;
    TMemoryQueries& store_;
    std::string sourceTag_;
    const std::vector<LangID>& languages_;
    unsigned systemCodePage_;
    TTmxWriter writer_;
    std::map<LangID, TargetLanguage> targets_;
    std::map<LangID, int64_t> untagged_;
    TTmxExportResult result_;
};

}  // namespace

std::vector<std::string> TTmxExportResult::SummaryLines(const TTmxExportSummaryTexts& texts) const {
    std::vector<std::string> lines = {Format(texts.UnitsWritten, {static_cast<long long>(Units)}),
                                      Format(texts.TranslationsWritten, {static_cast<long long>(Translations)})};
    for (const auto& [language, count] : Untagged)
        lines.push_back(Format(texts.Untagged, {static_cast<unsigned>(language), static_cast<long long>(count)}));
    return lines;
}

TTmxExportResult ExportMemoryToTmx(TZRDatabase& database, const std::string& fileName, LangID sourceLanguage,
                                   const std::vector<LangID>& languages) {
    return MemoryExport(database, fileName, sourceLanguage, languages).Run();
}

}  // namespace localizer
