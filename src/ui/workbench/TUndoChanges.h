#pragma once
// One undo step: the translations one command changed, with what they were before.
#include <functional>
#include <vector>

#include <QUndoCommand>

#include "model/translations/TTranslationUnits.h"

namespace localizer {

class TUndoChanges : public QUndoCommand {
public:
    // Applies a translation to an item when undone or redone.
    using TApply = std::function<void(size_t unit, const TUnitText& text)>;

    // The changes are made already: the first redo does nothing.
    TUndoChanges(std::vector<TUnitChange> changes, TApply apply, const QString& text);

    void undo() override;
    void redo() override;

private:
    std::vector<TUnitChange> changes_;
    TApply apply_;
    bool made_ = true;
};

}  // namespace localizer
