#pragma once
// What the main window keeps of the language being translated beside its pages: every item of the
// language (TTranslationUnits), the checks' findings of each, the undo steps of the commands that
// changed translations, and the recovery journal holding every confirmed change until the
// language is saved.
//
// Commands run inside a command scope; when the outermost scope ends, every translation it changed
// becomes one undo step and one addition to the journal, whatever path the change took (grid,
// editor pane, dialogs, item tools).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QUndoStack>

#include "model/translations/TRecoveryJournal.h"
#include "model/translations/TTranslationUnits.h"
#include "ui/workbench/TUnitFindings.h"

namespace localizer {

class TLanguageSession;

class TWorkbench : public QObject {
    Q_OBJECT
public:
    explicit TWorkbench(QObject* parent = nullptr);

    // Lists the items of the session's open language again and forgets the undo steps; with no
    // language open, empties everything.
    void Rebuild(TLanguageSession& session, const TTranslationUnits::THiddenFilter& isHidden, unsigned originals,
                 unsigned translations);
    void Clear();
    bool Active() const { return session_ != nullptr; }

    const TTranslationUnits& Units() const { return units_; }
    const TUnitFindings& Findings() const { return findings_; }
    QUndoStack& UndoStack() { return undo_; }
    const std::optional<TRecoveryJournal>& Journal() const { return journal_; }

    class TCommandScope {
    public:
        explicit TCommandScope(TWorkbench& workbench) : workbench_(workbench) { ++workbench_.depth_; }
        // Records the command's changes; an error doing so is reported by the next Sync.
        ~TCommandScope();
        TCommandScope(const TCommandScope&) = delete;
        TCommandScope& operator=(const TCommandScope&) = delete;

    private:
        TWorkbench& workbench_;
    };

    // Records the changes made since the last look: one undo step, the journal, the findings.
    // Inside a command scope it waits for the scope's end. Raises the journal's write error.
    void Sync();
    // The language was saved: the journal is not needed any more.
    void Saved();
    // The changes an earlier session journaled but did not save.
    std::vector<TJournalRecord> PendingRecovery() const;
    // Gives the items the journaled translations (kept in the journal until saved); returns how
    // many items were found.
    size_t Restore(const std::vector<TJournalRecord>& records);
    void DiscardRecovery();

    // Sends the item's pair (original, translation) to the translation memory now, as saving the
    // language would: a form string or a resource string with an identifier above 0, translated or
    // unclear, changed since it was read or saved (any, with quickSave off). Nothing without a
    // memory or with the language open for reading only. Raises the store's error.
    void Remember(size_t unit, bool quickSave);

    // The item shown (none), and the next or previous unfinished item, or item with findings.
    std::optional<size_t> NextUnfinished(std::optional<size_t> from, int direction) const;
    std::optional<size_t> NextWithFindings(std::optional<size_t> from, int direction) const;

signals:
    // Translations changed by undo, redo or restore: the views show them again.
    void TranslationsChanged();
    // The progress or findings may differ.
    void ProgressChanged();

private:
    // Empties everything without telling the views.
    void Forget();
    void Apply(size_t unit, const TUnitText& text);
    void Journal(const std::vector<TUnitChange>& changes);

    TLanguageSession* session_ = nullptr;
    TTranslationUnits units_;
    TUnitFindings findings_;
    QUndoStack undo_;
    std::optional<TRecoveryJournal> journal_;
    int depth_ = 0;
    std::string pendingError_;
};

}  // namespace localizer
