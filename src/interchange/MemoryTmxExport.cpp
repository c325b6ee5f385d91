/*
 * Writes the translation memory to a TMX file in one pass. MemoryExport asks the store for each
 * source with its translations, filters and tags the translations, and hands each finished unit to
 * TTmxWriter. Run calls Finish after the last source, then copies the per-language counts of
 * untagged translations into the result. The tag and code page of each language are looked up once
 * per run and cached.
 */
#include "interchange/MemoryTmxExport.h"

#include <map>

#include "env/AnsiUtf8.h"
#include "env/Escapes.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/LanguageTag.h"
#include "interchange/TmxWriter.h"
#include "memory/DatabaseTables.h"
#include "memory/TZRDatabase.h"
#include "memory/TdatTranslationHistory.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

class MemoryExport {
public:
    MemoryExport(TZRDatabase& database, const std::string& fileName, LangID sourceLanguage,
                 const std::vector<LangID>& languages)
        : store_(database.Store()),
          sourceTag_(RequiredLanguageTag(sourceLanguage)),
          languages_(languages),
          systemCodePage_(SystemAnsiCodePage()),
          writer_(fileName, sourceTag_) {}

    // One statement streams the sources with their translations.
    TTmxExportResult Run() {
        store_.ForEachTranslatedSource(
            [this](const std::string& source, const std::vector<TMemoryTranslation>& translations) {
                const std::string text = DecodeDbLiteral(source);
                // The prefix is checked on the decoded text, so resource-string names are skipped
                // whatever their stored form.
                if (!text.starts_with(kResourceStringPrefix)) Source(text, translations);
            });
        writer_.Finish();
        for (const auto& [language, count] : untagged_) result_.Untagged.emplace_back(language, count);
        return result_;
    }

private:
    void Source(const std::string& text, const std::vector<TMemoryTranslation>& translations) {
        // One unit object is reused for every source. resize(1) drops the previous translations
        // and leaves the first slot for the source, which is filled only once the unit is known to
        // be written.
        unit_.Variants.resize(1);
        for (const TMemoryTranslation& translation : translations) {
            const auto languageId = static_cast<LangID>(translation.LangId);
            if (!LanguageSelected(languageId, languages_)) continue;
            const TargetLanguage& target = Target(languageId);
            // Translations into a language with no tag are counted per language instead of
            // written.
            if (target.Tag.empty()) {
                ++untagged_[languageId];
                continue;
            }
            // Each translation is decoded from its database form and converted from its own
            // language's ANSI code page to UTF-8.
            unit_.Variants.push_back({target.Tag, AnsiToUtf8(target.CodePage, DecodeDbLiteral(translation.Translation))});
        }
        // A source with no translation left after filtering writes no unit and is not counted.
        if (unit_.Variants.size() < 2) return;
        unit_.Variants.front() = {sourceTag_, AnsiToUtf8(systemCodePage_, text)};
        writer_.Unit(unit_);
        ++result_.Units;
        // A source with three written translations, for example, adds 1 to Units and 3 to
        // Translations.
        result_.Translations += static_cast<int64_t>(unit_.Variants.size() - 1);
    }

    // A language's tag and code page, looked up once.
    struct TargetLanguage {
        std::string Tag;
        unsigned CodePage;
    };
    const TargetLanguage& Target(LangID id) {
        auto found = targets_.find(id);
        // On a miss, the tag and code page are computed once. std::map keeps the returned
        // reference valid when later languages are inserted.
        if (found == targets_.end()) found = targets_.emplace(id, TargetLanguage{LanguageTag(id), LanguageAnsiCodePage(id)}).first;
        return found->second;
    }

    TMemoryQueries& store_;
    // Declared before writer_, so it is initialised first and the writer receives the tag. When
    // RequiredLanguageTag throws, the writer is never constructed.
    std::string sourceTag_;
    // Held by reference, so the list passed in must outlive the export.
    const std::vector<LangID>& languages_;
    unsigned systemCodePage_;
    TTmxWriter writer_;
    std::map<LangID, TargetLanguage> targets_;
    std::map<LangID, int64_t> untagged_;
    TTmxExportResult result_;
    TTmxUnit unit_;  // the source first
};

}  // namespace

std::vector<std::string> TTmxExportResult::SummaryLines(const TTmxExportSummaryTexts& texts) const {
    std::vector<std::string> lines = {Format(texts.UnitsWritten, {static_cast<long long>(Units)}),
                                      Format(texts.TranslationsWritten, {static_cast<long long>(Translations)})};
    // Untagged languages come in ascending identifier order, the order of the map they were copied
    // from.
    for (const auto& [language, count] : Untagged)
        lines.push_back(Format(texts.Untagged, {static_cast<unsigned>(language), static_cast<long long>(count)}));
    return lines;
}

TTmxExportResult ExportMemoryToTmx(TZRDatabase& database, const std::string& fileName, LangID sourceLanguage,
                                   const std::vector<LangID>& languages) {
    return MemoryExport(database, fileName, sourceLanguage, languages).Run();
}

}  // namespace localizer
