#pragma once
// The list of the translation memory's proposals that the auto-translation dialog and the item
// editor show: one row per proposal with its score ("87 %"), translation and source text, in the
// order given.
#include <vector>

#include <QString>

#include "memory/AutoTranslate.h"

class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace localizer {

// The form definition gives the column titles.
QTreeWidget* NewMemoryMatchList(const char* name);
// Sources in one code page, translations in another.
void FillMemoryMatchList(QTreeWidget& list, const std::vector<TMemoryProposal>& proposals, unsigned sourceCodePage,
                         unsigned translationCodePage);
QString MatchTranslation(const QTreeWidgetItem& row);
// A score as the interface language writes it ("87 %").
QString ScoreText(int score);
// A spin box of percentages shows its value as a score.
void SetScoreAffixes(QSpinBox& spin);

}  // namespace localizer
