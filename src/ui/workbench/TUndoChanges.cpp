/*
 * Wraps a batch of translation changes that were already made as a Qt undo command. Undo applies
 * each Before in reverse order and redo applies each After in order, both through the apply
 * callback. QUndoStack::push calls redo at once, so that first redo is skipped.
 */
#include "ui/workbench/TUndoChanges.h"

namespace localizer {

TUndoChanges::TUndoChanges(std::vector<TUnitChange> changes, TApply apply, const QString& text)
    : QUndoCommand(text), changes_(std::move(changes)), apply_(std::move(apply)) {}

void TUndoChanges::undo() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) apply_(change->Unit, change->Before);
}

void TUndoChanges::redo() {
    if (made_) {
        made_ = false;
        return;
    }
    for (const TUnitChange& change : changes_) apply_(change.Unit, change.After);
}

}  // namespace localizer
