/*
 * Ties the unit list, findings, undo stack and recovery journal to one open language session.
 * Commands change units_ directly. When the outermost TCommandScope ends, Sync takes those
 * changes, checks findings again, pushes one TUndoChanges and journals them. Undo and redo come
 * back through Apply, which changes a single unit and then checks and journals it alone. An error
 * raised in a scope's destructor is kept in pendingError_ and thrown by the next Sync.
 */
#include "ui/workbench/TWorkbench.h"

#include "env/Exception.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/project/TProjectData.h"
#include "model/project/TResourceStrListItem.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileAccess.h"
#include "model/translations/TranslationFileSave.h"
#include "ui/workbench/TUndoChanges.h"

namespace localizer {

TWorkbench::TWorkbench(QObject* parent) : QObject(parent), undo_(this) {}

TWorkbench::TCommandScope::~TCommandScope() {
    // Nested scopes only count down, and only the outermost one syncs.
    if (--workbench_.depth_ > 0) return;
    // A destructor must not throw, so the error is kept for the next Sync to raise.
    try {
        workbench_.Sync();
    } catch (const std::exception& error) {
        workbench_.pendingError_ = error.what();
    }
}

void TWorkbench::Rebuild(TLanguageSession& session, const TTranslationUnits::THiddenFilter& isHidden,
                         unsigned originals, unsigned translations) {
    // Forget runs first so that undo steps and findings never refer to indices of the old unit
    // list, and a closed session leaves everything empty.
    Forget();
    if (session.IsOpen()) {
        session_ = &session;
        units_.Collect(session, isHidden, originals);
        findings_.CheckAll(session.Project(), units_, originals, translations);
        journal_ = TRecoveryJournal::For(session.Project(), session.Language());
    }
    emit ProgressChanged();
}

void TWorkbench::Clear() {
    Forget();
    emit ProgressChanged();
}

void TWorkbench::Forget() {
    session_ = nullptr;
    units_.Clear();
    findings_.Clear();
    undo_.clear();
    journal_.reset();
    pendingError_.clear();
}

void TWorkbench::Sync() {
    if (depth_ > 0 || !session_) return;
    // The kept error is moved out and cleared before the throw, so it is raised once.
    if (!pendingError_.empty()) {
        const std::string error = std::move(pendingError_);
        pendingError_.clear();
        throw Exception(error);
    }
    std::vector<TUnitChange> changes = units_.TakeChanges();
    // With no changes, no empty undo step is pushed.
    if (changes.empty()) return;
    findings_.CheckChanged(session_->Project(), units_, changes);
    // Copied because changes is moved into the undo command below.
    const std::vector<TUnitChange> journaled = changes;
    // push calls redo, which TUndoChanges skips the first time, so the changes are not applied
    // twice.
    undo_.push(new TUndoChanges(std::move(changes), [this](size_t unit, const TUnitText& text) { Apply(unit, text); },
                                QString()));
    emit ProgressChanged();
    Journal(journaled);
}

void TWorkbench::Apply(size_t unit, const TUnitText& text) {
    // The text before is read so that findings and the journal see this single unit's change the
    // way they see a command's changes.
    const TUnitText before = units_.Text(unit);
    units_.Apply(unit, text);
    const std::vector<TUnitChange> change = {{unit, before, units_.Text(unit)}};
    findings_.CheckChanged(session_->Project(), units_, change);
    emit TranslationsChanged();
    emit ProgressChanged();
    Journal(change);
}

void TWorkbench::Journal(const std::vector<TUnitChange>& changes) {
    if (!journal_) return;
    std::vector<TJournalRecord> records;
    for (const TUnitChange& change : changes) records.push_back({units_.Unit(change.Unit).Name, change.After});
    journal_->Append(records);
}

void TWorkbench::Saved() {
    if (journal_) journal_->Discard();
    undo_.setClean();
}

std::vector<TJournalRecord> TWorkbench::PendingRecovery() const {
    return journal_ ? LastOfEachItem(journal_->Read()) : std::vector<TJournalRecord>();
}

size_t TWorkbench::Restore(const std::vector<TJournalRecord>& records) {
    const size_t found = ApplyRecords(units_, records);
    // Every module is checked again because the records may touch any of them.
    if (session_) findings_.CheckAgain(session_->Project(), units_);
    emit TranslationsChanged();
    emit ProgressChanged();
    return found;
}

void TWorkbench::DiscardRecovery() {
    if (journal_) journal_->Discard();
}

void TWorkbench::Remember(size_t unit, bool quickSave) {
    if (!session_ || session_->Access() != TLanguageAccess::laEdit || unit >= units_.Count()) return;
    TdatTranslationHistory* memory = session_->Project().TranslationMemory;
    if (!memory) return;
    const TTranslationUnit& item = units_.Unit(unit);
    // An item may have both a form value and a resource string, and each is sent to the memory on
    // its own.
    if (item.Value && InTranslatedState(item.Value->State) && (item.Value->Modified || !quickSave))
        RememberTranslation(memory, item.Value->Original(), item.Value->EffectiveValue(), session_->Language());
    if (item.String && item.String->Identifier() > 0 && InTranslatedState(item.String->State()) &&
        (item.String->Modified() || !quickSave))
        RememberTranslation(memory, item.String->OriginalText(), item.String->EffectiveText(), session_->Language());
}

std::optional<size_t> TWorkbench::NextUnfinished(std::optional<size_t> from, int direction) const {
    return units_.NextUnfinished(from, direction);
}

std::optional<size_t> TWorkbench::NextWithFindings(std::optional<size_t> from, int direction) const {
    return units_.Next(from, direction, [this](size_t unit) { return findings_.HasFindings(unit); });
}

}  // namespace localizer
