/*
 * Builds and fills the three-column list of memory proposals: score, translation, source. It also
 * keeps the score text format in one place, for the list and for spin boxes of percentages. Rows
 * are created in the order of the proposals and carry no extra data. MatchTranslation reads a
 * row's text back from its translation column.
 */
#include "ui/dialogs/MemoryMatchList.h"

#include <QHeaderView>
#include <QSpinBox>
#include <QTreeWidget>

#include "ui/UiStrings.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The column order of the list, and ColumnCount, which is 3, sets the column count.
enum Column { ScoreColumn, TranslationColumn, SourceColumn, ColumnCount };

}  // namespace

QTreeWidget* NewMemoryMatchList(const char* name) {
    auto* list = new QTreeWidget;
    list->setObjectName(name);
    list->setColumnCount(ColumnCount);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(110);
    QHeaderView* header = list->header();
    // The translation and its source share the width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ScoreColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TranslationColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(SourceColumn, QHeaderView::Stretch);
    return list;
}

void FillMemoryMatchList(QTreeWidget& list, const std::vector<TMemoryProposal>& proposals, unsigned sourceCodePage,
                         unsigned translationCodePage) {
    // Refilling replaces all rows.
    list.clear();
    for (const TMemoryProposal& proposal : proposals) {
        auto* row = new QTreeWidgetItem(&list);
        row->setText(ScoreColumn, ScoreText(proposal.Score));
        row->setTextAlignment(ScoreColumn, Qt::AlignRight | Qt::AlignVCenter);
        // The stored texts are in ANSI code pages: translations are decoded with the target's code
        // page and sources with the source's.
        row->setText(TranslationColumn, AnsiToQString(translationCodePage, proposal.Translation));
        row->setText(SourceColumn, AnsiToQString(sourceCodePage, proposal.Source));
        // Tooltips show the full text where a stretched column cuts it.
        for (int column : {TranslationColumn, SourceColumn}) row->setToolTip(column, row->text(column));
    }
}

QString MatchTranslation(const QTreeWidgetItem& row) { return row.text(TranslationColumn); }

QString ScoreText(int score) { return ResFormat(TfrmAutoTranslate_SScore, {score}); }

void SetScoreAffixes(QSpinBox& spin) {
    const QString sample = ScoreText(0);
    // The sample score 0 is split around its digit: if the format gives "0 %", the prefix is empty
    // and the suffix is " %".
    const qsizetype digit = sample.indexOf('0');
    spin.setPrefix(sample.left(digit));
    spin.setSuffix(sample.mid(digit + 1));
}

}  // namespace localizer
