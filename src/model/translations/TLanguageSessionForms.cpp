// Loading and saving the translations of a form module.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "env/Application.h"
#include "env/Exception.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "model/forms/ForEachValue.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileAccess.h"
#include "model/translations/TranslationFileFormat.h"
#include "model/translations/TranslationFileMessages.h"
#include "model/translations/TranslationFileNames.h"
#include "model/translations/TranslationFileSave.h"

namespace localizer {
namespace {

// The values of a form by the item paths the translation files name them by. The files list the
// items in the form's order, leaving out some, so the items after the last one found are searched
// first; once a path is not among them, only the next few are, and then an index of all paths. A path the form does not list (a frame's member by its name alone, as
// older files name it) is looked up in the tree; items the form no longer has, also those of a
// removed collection item or a malformed path, are not found.
class TItemIndex {
public:
    explicit TItemIndex(TComponentHelper& root) : root_(root) {
        root.ForEachItem([this](const std::string& path, TCHValue& value) { inOrder_.push_back({path, &value}); });
    }

    TCHValue* Find(const std::string& path) {
        const size_t end = outOfOrder_ ? std::min(inOrder_.size(), next_ + kLookAhead) : inOrder_.size();
        for (size_t i = next_; i < end; ++i)
            if (inOrder_[i].first == path) {
                next_ = i + 1;
                return inOrder_[i].second;
            }
        outOfOrder_ = true;
        if (byPath_.empty())
            for (size_t i = 0; i < inOrder_.size(); ++i) byPath_.emplace(inOrder_[i].first, i);
        if (const auto listed = byPath_.find(path); listed != byPath_.end()) {
            next_ = listed->second + 1;
            return inOrder_[listed->second].second;
        }
        try {
            return root_.FindValue(path);
        } catch (const Exception&) {
            return nullptr;
        }
    }

private:
    static constexpr size_t kLookAhead = 8;
    TComponentHelper& root_;
    std::vector<std::pair<std::string, TCHValue*>> inOrder_;
    size_t next_ = 0;
    bool outOfOrder_ = false;
    std::unordered_map<std::string_view, size_t> byPath_;  // the first item of each path
};

void ApplyLegacyFile(TItemIndex& items, const std::string& bytes) {
    TPairFileReader reader(bytes);
    std::string path, text;
    while (reader.Next(path, text)) {
        TCHValue* value = items.Find(path);
        if (!value) continue;
        value->SetTranslation(text);
        value->SetState(tsTranslated);
        value->Modified = 0;
    }
}

void ApplyRecord(TCHValue& value, const TTranslationRecord& record) {
    if (record.State != tsProtected) value.SetTranslation(record.Text);
    value.SetState(record.State);
    value.StoredChecksum = record.Checksum;
    if (value.State == tsTranslated && value.OriginalChecksum() != record.Checksum) value.SetState(tsUnclear);
    value.Modified = 0;
}

void ApplyRecordFile(TItemIndex& items, TRecordFileReader& reader) {
    TTranslationRecord record;
    while (reader.Next(record))
        if (TCHValue* value = items.Find(record.Identifier)) ApplyRecord(*value, record);
}

}  // namespace

void TLanguageSession::LoadModuleTranslations(TComponentHelper& root, const TTranslationFileNames& files) {
    HintScope hint(Format(SReadingTranslationFile, {ExtractFileName(files.Pairs)}));
    root.ResetAll();
    TItemIndex items(root);
    std::optional<TRecordFileReader> records;
    if (auto bytes = ReadTranslationFile(files.Records)) records.emplace(std::move(*bytes));
    // A form's record file holds all of it: the older pair file counts only without one.
    const bool complete = records && records->Header() == kFormRecordHeader;
    if (!complete)
        if (auto bytes = ReadTranslationFile(files.Pairs)) ApplyLegacyFile(items, *bytes);
    TheApplication().SetHint(Format(SReadingTranslationFile, {ExtractFileName(files.Records)}));
    if (complete) ApplyRecordFile(items, *records);
    if (root.Module) project_.ApplyModuleExclusions(root);
    // The values hold what the files hold; those reset on the way are no change either.
    ForEachValue(root, [](TCHValue& value) { value.Modified = 0; });
}

void TLanguageSession::SaveModuleTranslations(TModuleHelper& module) {
    TComponentHelper& root = *module.Root;
    std::vector<TSavedItem> items;
    root.ForEachItem([this, &items](const std::string& path, TCHValue& value) {
        items.push_back({path, value.EffectiveValue(), value.OriginalChecksum(), value.State, value.Original(),
                         value.EffectiveValue(), value.Modified || !QuickSave});
    });
    SaveTranslationFiles(TranslationFileNames(project_, language_, TTranslatedFile::tfForm, module.FileName),
                         {kFormPairHeader, kFormRecordHeader, project_.WriteTRDFiles, project_.GlobalExclusion, true}, items,
                         project_.TranslationMemory, language_);
    project_.SaveModuleExclusions(module, project_.GlobalExclusion);
    if (project_.SettingsFile()) project_.SettingsFile()->UpdateFile();
}

}  // namespace localizer
