#pragma once
// The translations confirmed since the language was last saved, kept on disk one line per change
// as they are made, so that a crash loses none of them. The file lies in the language's directory
// beside its translation files; where that cannot be written, in the user's state directory
// ($XDG_STATE_HOME/localizer/recovery, else ~/.local/state/localizer/recovery).
//
// Format (UTF-8 lines ending in LF): "localizer-recovery 1", then one line per change:
// kind letter (F form property, S resource string, C custom resource, V version key), module,
// item path, state and translation, separated by TABs, texts as hexadecimal bytes. Replaying the
// lines in order gives the last translation of every item; a line cut short by a crash is skipped.
#include <functional>
#include <string>
#include <vector>

#include "env/LangId.h"
#include "model/translations/TTranslationUnits.h"

namespace localizer {

class TProjectData;

struct TJournalRecord {
    TUnitName Name;
    TUnitText Text;
    bool operator==(const TJournalRecord&) const = default;
};

// A directory (or, when it does not exist yet, the nearest existing one above it) that this
// process may create files in.
bool IsWritableDirectory(const std::string& directory);

class TRecoveryJournal {
public:
    explicit TRecoveryJournal(std::string fileName) : fileName_(std::move(fileName)) {}
    // The journal of a project's language; writable tells which directories may be written.
    static TRecoveryJournal For(const TProjectData& project, LangID language,
                                const std::function<bool(const std::string&)>& writable = IsWritableDirectory);

    const std::string& FileName() const { return fileName_; }
    bool Exists() const;
    // Appends the changes and waits until they are on the disk; the file is created with its
    // header first. Raises EFCreateError when it cannot be written.
    void Append(const std::vector<TJournalRecord>& records);
    // The complete records in the order written; none when the file is missing or not a journal.
    std::vector<TJournalRecord> Read() const;
    // Removes the file (after a save, or when the user declines to restore it).
    void Discard() const;

private:
    std::string fileName_;
};

// The records reduced to the last of each item, in the order their items were first changed.
std::vector<TJournalRecord> LastOfEachItem(const std::vector<TJournalRecord>& records);
// Gives the items the records name their recorded translations; returns how many were found.
size_t ApplyRecords(TTranslationUnits& units, const std::vector<TJournalRecord>& records);

}  // namespace localizer
