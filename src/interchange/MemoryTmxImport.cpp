/*
 * Reads a TMX file into the translation memory inside one TMemoryBatch. ReadTmxFile calls back
 * with the header's source language and with each unit. Every unit's translations become
 * source/translation pairs in ANSI code pages. Pairs are buffered and sent to AddTranslations in
 * groups of kPairsSentTogether, and once more after the file ends, before the batch commits. Each
 * variant that is turned away is counted by its reason in TTmxImportResult, which SummaryLines
 * turns into message lines.
 */
#include "interchange/MemoryTmxImport.h"

#include <map>
#include <optional>

#include "env/AnsiCase.h"
#include "env/AnsiUtf8.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/LanguageTag.h"
#include "interchange/TmxReader.h"
#include "memory/TdatTranslationHistory.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// When the header gives this value as its source language, each unit's first variant is taken as
// the source.
constexpr const char* kAllLanguages = "*all*";
constexpr size_t kPairsSentTogether = 1024;

class MemoryImport {
public:
    MemoryImport(TdatTranslationHistory& memory, const std::vector<LangID>& languages)
        : memory_(memory), languages_(languages), systemCodePage_(SystemAnsiCodePage()) {}

    // One pass: a file that turns out to be broken ends the batch without its commit.
    TTmxImportResult Run(const std::string& fileName) {
        TMemoryBatch batch(&memory_);
        ReadTmxFile(fileName, {[this](const std::string& language) { sourceLanguage_ = language; },
                               [this](const TTmxUnit& unit) { Unit(unit); }});
        // The last, partly filled group must be sent before Commit so that it falls inside the
        // batch.
        SendPairs();
        batch.Commit();
        return result_;
    }

private:
    void Unit(const TTmxUnit& unit) {
        ++result_.Units;
        const TTmxVariant* source = SourceVariant(unit);
        // A unit without a variant in the source language, or with an empty source text, counts as
        // NoSource, and none of its variants are looked at.
        if (!source || source->Text.empty()) {
            ++result_.NoSource;
            return;
        }
        // The source is converted once per unit. When the system code page cannot hold it, the
        // optional is empty and every translation of that unit counts as OutsideCodePage.
        const std::optional<std::string> sourceText = Utf8ToAnsiExact(systemCodePage_, source->Text);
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
        const TargetLanguage& target = Target(variant.Language);
        const LangID language = target.Language;
        // Tags that name no known language are counted per tag, keyed by the tag as it is written
        // in the file.
        if (language == 0) {
            ++result_.UnknownTags[variant.Language];
            return;
        }
        if (!LanguageSelected(language, languages_)) {
            ++result_.NotSelected;
            return;
        }
        // An empty translation is dropped without being counted anywhere.
        if (variant.Text.empty()) return;
        const std::optional<std::string> translation = Utf8ToAnsiExact(target.CodePage, variant.Text);
        // A failed conversion on either side counts as OutsideCodePage before the length is
        // checked.
        if (!source || !translation) {
            ++result_.OutsideCodePage;
        } else if (!FitsTranslationMemory(*source) || !FitsTranslationMemory(*translation)) {
            ++result_.TooLong;
        } else {
            pairs_.push_back({*source, *translation, language});
            // Once 1024 pairs are buffered, the group is sent and the buffer is emptied, which
            // limits memory use on large files.
            if (pairs_.size() >= kPairsSentTogether) SendPairs();
        }
    }

    void SendPairs() {
        // Each flag AddTranslations returns counts as Added when true and as Known when false.
        for (const bool added : memory_.AddTranslations(pairs_)) ++(added ? result_.Added : result_.Known);
        pairs_.clear();
    }

    // A tag's language and its code page, looked up once.
    struct TargetLanguage {
        LangID Language;
        unsigned CodePage;
    };
    const TargetLanguage& Target(const std::string& tag) {
        auto found = targets_.find(tag);
        if (found == targets_.end()) {
            const LangID language = CandidateLanguage(tag, languages_);
            // Unknown tags are cached too, with language 0 and code page 0, so each distinct tag
            // is resolved only once.
            found = targets_.emplace(tag, TargetLanguage{language, language ? LanguageAnsiCodePage(language) : 0}).first;
        }
        return found->second;
    }

    TdatTranslationHistory& memory_;
    const std::vector<LangID>& languages_;
    unsigned systemCodePage_;
    std::string sourceLanguage_;
    // Keyed by the tag exactly as written in the file, so differently spelled forms of one tag are
    // resolved separately.
    std::map<std::string, TargetLanguage> targets_;
    std::vector<TTranslationPair> pairs_;
    TTmxImportResult result_;
};

}  // namespace

std::vector<std::string> TTmxImportResult::SummaryLines(const TTmxImportSummaryTexts& texts) const {
    std::vector<std::string> lines = {Format(texts.UnitsRead, {static_cast<long long>(Units)}),
                                      Format(texts.Added, {static_cast<long long>(Added)}),
                                      Format(texts.Known, {static_cast<long long>(Known)})};
    // These optional counts appear only when non-zero, while the units read, added and known
    // always appear.
    if (TooLong) lines.push_back(Format(texts.TooLong, {static_cast<long long>(TooLong)}));
    if (OutsideCodePage) lines.push_back(Format(texts.OutsideCodePage, {static_cast<long long>(OutsideCodePage)}));
    if (NoSource) lines.push_back(Format(texts.NoSource, {static_cast<long long>(NoSource)}));
    for (const auto& [tag, count] : UnknownTags)
        lines.push_back(Format(texts.UnknownTag, {texts.TagText(tag), static_cast<long long>(count)}));
    if (NotSelected) lines.push_back(Format(texts.NotSelected, {static_cast<long long>(NotSelected)}));
    if (Added == 0) {
        // The reason is chosen in this order: no units, then nothing offered while some variants
        // were not selected, then every offered pair already known, else NoneStored. For example,
        // Units 5, Offered() 0 and NotSelected 7 give NoneSelected.
        const std::string& reason = Units == 0                       ? texts.NoUnits
                                    : Offered() == 0 && NotSelected > 0 ? texts.NoneSelected
                                    : Known > 0 && Known == Offered()  ? texts.AllKnown
                                                                       : texts.NoneStored;
        lines.push_back(Format(texts.NothingAdded, {reason}));
    }
    return lines;
}

TTmxImportResult ImportTmxIntoMemory(TdatTranslationHistory& memory, const std::string& fileName,
                                     const std::vector<LangID>& languages) {
    return MemoryImport(memory, languages).Run(fileName);
}

}  // namespace localizer
