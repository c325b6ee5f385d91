/*
 * Builds the filter bar of one item page and keeps it in step with the page both ways. An edit in
 * either box calls ApplyToPage, which hands the whole filter to the page's SetFilter. The page's
 * FilterChanged signal calls ShowPageFilter, which writes the page's filter back into the boxes
 * with their signals blocked, so that write does not come back as a new edit.
 */
#include "ui/pages/TItemFilterBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/UiStrings.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/pages/TItemPage.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// One state the box can offer: the filter state, the resource text of its caption, and whether
// only pages whose TranslatesTexts is true offer it.
struct TStateChoice {
    TStateFilter State;
    TResStringId Text;
    bool TextsOnly;  // offered on pages of translated texts only
};

constexpr TStateChoice kStateChoices[] = {
    {TStateFilter::sfAll, TItemFilterBar_SAllItems, false},
    {TStateFilter::sfUntranslated, TItemFilterBar_SUntranslated, false},
    {TStateFilter::sfUnclear, TItemFilterBar_SUnclear, true},
    {TStateFilter::sfTranslated, TItemFilterBar_STranslated, false},
    {TStateFilter::sfProtected, TItemFilterBar_SProtected, true},
    {TStateFilter::sfWithFindings, TItemFilterBar_SWithWarnings, true},
};

}  // namespace

TItemFilterBar::TItemFilterBar(TItemPage& page, QWidget* parent)
    : QWidget(parent), page_(page), state_(new QComboBox), text_(new QLineEdit) {
    setObjectName("ctlItemFilter");
    state_->setObjectName("ctlStateFilter");
    state_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    text_->setObjectName("ctlTextFilter");
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(160);
    text_->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(state_);
    layout->addWidget(text_, 1);
    // Each entry carries its TStateFilter as item data, and the texts-only states are dropped on
    // other pages. WriteTexts and ShowPageFilter therefore find entries by state and never by
    // index, because an index means a different state on different pages.
    for (const TStateChoice& choice : kStateChoices)
        if (!choice.TextsOnly || page_.TranslatesTexts()) state_->addItem(QString(), static_cast<int>(choice.State));
    WriteTexts();
    connect(state_, &QComboBox::currentIndexChanged, this, &TItemFilterBar::ApplyToPage);
    connect(text_, &QLineEdit::textChanged, this, &TItemFilterBar::ApplyToPage);
    connect(&page_, &TItemPage::FilterChanged, this, &TItemFilterBar::ShowPageFilter);
}

void TItemFilterBar::WriteTexts() {
    // Captions are matched to entries through their item data, so calling this again rewrites them
    // in place and leaves the selection as it is.
    for (int i = 0; i < state_->count(); ++i)
        for (const TStateChoice& choice : kStateChoices)
            if (state_->itemData(i).toInt() == static_cast<int>(choice.State)) state_->setItemText(i, ResStr(choice.Text));
    state_->setToolTip(ResStr(TItemFilterBar_SStateHint));
    text_->setPlaceholderText(ResStr(TItemFilterBar_STextHint));
    text_->setToolTip(ResStr(TItemFilterBar_STextHint));
}

void TItemFilterBar::FocusText() {
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

void TItemFilterBar::ApplyToPage() {
    page_.SetFilter({static_cast<TStateFilter>(state_->currentData().toInt()), text_->text()});
}

void TItemFilterBar::ShowPageFilter() {
    const TItemFilter& filter = page_.Filter();
    const QSignalBlocker blockState(state_);
    const QSignalBlocker blockText(text_);
    // findData gives -1 when this page does not offer the state, for example a texts-only state on
    // a page without translated texts; max then turns that into the first entry.
    state_->setCurrentIndex(std::max(0, state_->findData(static_cast<int>(filter.State))));
    // The text is written only when it differs. Typing reaches here through the page's signal with
    // equal text, so the box is left exactly as typed.
    if (text_->text() != filter.Text) text_->setText(filter.Text);
}

bool TItemFilterBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The first Escape clears the text, and through textChanged this widens the filter; an
        // Escape in the empty box moves the focus to the grid.
        if (text_->text().isEmpty())
            page_.Grid().setFocus(Qt::ShortcutFocusReason);
        else
            text_->clear();
        // Returning true keeps the Escape from the line edit and from the widgets above it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace localizer
