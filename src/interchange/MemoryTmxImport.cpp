#include "interchange/MemoryTmxImport.h"

#include <optional>

#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/Utf8Text.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/LanguageTag.h"
#include "interchange/TmxReader.h"
#include "memory/TdatTranslationHistory.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

constexpr const char* kAllLanguages = "*all*";

class MemoryImport {
public:
    MemoryImport(TdatTranslationHistory& memory, const std::vector<LangID>& languages)
        : memory_(memory), languages_(languages), systemCodePage_(SystemAnsiCodePage()) {}

    TTmxImportResult Run(const std::string& fileName) {
        ReadTmxFile(fileName, {});
        TMemoryBatch batch(&memory_);
        ReadTmxFile(fileName, {[this](const std::string& language) { sourceLanguage_ = language; },
                               [this](const TTmxUnit& unit) { Unit(unit); }});
        return result_;
    }

private:
    void Unit(const TTmxUnit& unit) {
        ++result_.Units;
        const TTmxVariant* source = SourceVariant(unit);
        if (!source || source->Text.empty()) {
            ++result_.NoSource;
            return;
        }
        const std::optional<std::string> sourceText = WideToAnsiExact(systemCodePage_, Utf8ToWide(source->Text));
        for (const TTmxVariant& variant : unit.Variants)
            if (&variant != source && !SameText(variant.Language, source->Language)) Translation(sourceText, variant);
    }

    const TTmxVariant* SourceVariant(const TTmxUnit& unit) const {
        if (unit.Variants.empty()) return nullptr;
        if (SameText(sourceLanguage_, kAllLanguages)) return &unit.Variants.front();
        for (const TTmxVariant& variant : unit.Variants)
            if (SameText(variant.Language, sourceLanguage_)) return &variant;
        return nullptr;
    }

    void Translation(const std::optional<std::string>& source, const TTmxVariant& variant) {
        const LangID language = LangIdFromTag(variant.Language);
        if (language == 0) {
            ++result_.UnknownTags[variant.Language];
            return;
        }
        if (!LanguageSelected(language, languages_) || variant.Text.empty()) return;
        const std::optional<std::string> translation =
            WideToAnsiExact(LanguageAnsiCodePage(language), Utf8ToWide(variant.Text));
        if (!source || !translation) {
            ++result_.OutsideCodePage;
        } else if (!FitsTranslationMemory(*source) || !FitsTranslationMemory(*translation)) {
            ++result_.TooLong;
        } else if (memory_.AddTranslation(*source, *translation, language)) {
            ++result_.Added;
        } else {
            ++result_.Known;
        }
    }

    TdatTranslationHistory& memory_;
    const std::vector<LangID>& languages_;
    unsigned systemCodePage_;
    std::string sourceLanguage_;
    TTmxImportResult result_;
};

}  // namespace

std::vector<std::string> TTmxImportResult::SummaryLines() const {
    std::vector<std::string> lines = {Format(STmxUnitsRead, {static_cast<long long>(Units)}),
                                      Format(STmxAdded, {static_cast<long long>(Added)}),
                                      Format(STmxKnown, {static_cast<long long>(Known)})};
    if (TooLong) lines.push_back(Format(STmxTooLong, {static_cast<long long>(TooLong)}));
    if (OutsideCodePage) lines.push_back(Format(STmxOutsideCodePage, {static_cast<long long>(OutsideCodePage)}));
    if (NoSource) lines.push_back(Format(STmxNoSource, {static_cast<long long>(NoSource)}));
    for (const auto& [tag, count] : UnknownTags)
        lines.push_back(Format(STmxUnknownTag, {MessageText(tag), static_cast<long long>(count)}));
    return lines;
}

TTmxImportResult ImportTmxIntoMemory(TdatTranslationHistory& memory, const std::string& fileName,
                                     const std::vector<LangID>& languages) {
    return MemoryImport(memory, languages).Run(fileName);
}

}  // namespace localizer
