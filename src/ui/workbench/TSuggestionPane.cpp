/*
 * Shows translation memory suggestions for the selected item after a short pause. Request records
 * the item's key and lookup and restarts a single-shot timer. When it fires, LookUpNow runs the
 * lookup once, and Show fills the list or switches the stack to the no-suggestions label or to the
 * error text. key_ is the item asked for and shownKey_ the one whose result is on screen, and
 * Clear resets both. Double-clicking or activating a row emits Chosen with its row index.
 */
#include "ui/workbench/TSuggestionPane.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/dialogs/MemoryMatchList.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// How long the selection rests before the memory is asked.
constexpr int kLookUpDelay = 150;

}  // namespace

TSuggestionPane::TSuggestionPane(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlSuggestionPane");
    ctlSuggestions_ = NewMemoryMatchList("ctlSuggestions");
    ctlSuggestions_->setMinimumHeight(0);
    lblNoSuggestions_ = new QLabel;
    lblNoSuggestions_->setObjectName("lblNoSuggestions");
    lblNoSuggestions_->setAlignment(Qt::AlignCenter);
    lblNoSuggestions_->setEnabled(false);
    ctlSuggestionError_ = new QLabel;
    ctlSuggestionError_->setObjectName("ctlSuggestionError");
    ctlSuggestionError_->setTextFormat(Qt::PlainText);
    ctlSuggestionError_->setWordWrap(true);
    ctlSuggestionError_->setAlignment(Qt::AlignCenter);
    ctlSuggestionError_->setStyleSheet("color: #c00000");
    // The list, the word that there is none, or why the memory did not answer, in one place.
    stack_ = new QStackedWidget;
    // Show picks among these pages by widget, not by index.
    for (QWidget* page : std::initializer_list<QWidget*>{ctlSuggestions_, lblNoSuggestions_, ctlSuggestionError_})
        stack_->addWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(stack_);
    timer_ = new QTimer(this);
    timer_->setObjectName("ctlSuggestionTimer");
    timer_->setSingleShot(true);
    timer_->setInterval(kLookUpDelay);
    connect(timer_, &QTimer::timeout, this, &TSuggestionPane::LookUpNow);
    // Only top-level rows have an index; a child row gives -1 and emits nothing.
    const auto choose = [this](QTreeWidgetItem* row) {
        const int index = ctlSuggestions_->indexOfTopLevelItem(row);
        if (index >= 0) emit Chosen(static_cast<size_t>(index));
    };
    connect(ctlSuggestions_, &QTreeWidget::itemDoubleClicked, this, choose);
    connect(ctlSuggestions_, &QTreeWidget::itemActivated, this, choose);
    // Starts on the empty list with no key, so neither the error nor the no-suggestions label
    // shows.
    Show({}, {});
}

void TSuggestionPane::Request(const std::string& key, TLookup lookup, unsigned sourceCodePage,
                              unsigned translationCodePage) {
    // A request for the same key is dropped while its lookup is pending or its result is on
    // screen. Any other request replaces the lookup and code pages and restarts the timer, so a
    // quick run of selections asks the memory only for the last one.
    if (key == key_ && (timer_->isActive() || key == shownKey_)) return;
    key_ = key;
    lookup_ = std::move(lookup);
    sourceCodePage_ = sourceCodePage;
    translationCodePage_ = translationCodePage;
    // What is shown belongs to another item: it goes at once, the new one comes after the pause.
    if (shownKey_ != key) {
        shownKey_.clear();
        Show({}, {});
    }
    timer_->start();
}

void TSuggestionPane::Clear() {
    timer_->stop();
    lookup_ = nullptr;
    key_.clear();
    shownKey_.clear();
    Show({}, {});
}

bool TSuggestionPane::Waiting() const { return timer_->isActive(); }

void TSuggestionPane::LookUpNow() {
    timer_->stop();
    if (!lookup_) return;
    // The lookup is moved out and cleared before it runs, so another timeout does nothing until
    // the next Request.
    const TLookup lookup = std::move(lookup_);
    lookup_ = nullptr;
    // Set before the lookup so that a failed lookup also counts as shown and the same key is not
    // asked again.
    shownKey_ = key_;
    try {
        Show(lookup(), {});
    } catch (const std::exception& error) {
        // The exception text is decoded as UTF-8, or in the system ANSI code page when it is not
        // valid UTF-8.
        Show({}, MessageText(error.what()));
    }
}

QString TSuggestionPane::Error() const { return ctlSuggestionError_->text(); }

void TSuggestionPane::Show(std::vector<TMemoryProposal> proposals, const QString& error) {
    proposals_ = std::move(proposals);
    // The list is refilled even when an error shows, using the code pages of the last request.
    FillMemoryMatchList(*ctlSuggestions_, proposals_, sourceCodePage_, translationCodePage_);
    ctlSuggestionError_->setText(error);
    // The no-suggestions label appears only after a lookup gave nothing; while a lookup is
    // pending, shownKey_ is empty and the empty list shows instead.
    if (!error.isEmpty()) stack_->setCurrentWidget(ctlSuggestionError_);
    else if (proposals_.empty() && !shownKey_.empty()) stack_->setCurrentWidget(lblNoSuggestions_);
    else stack_->setCurrentWidget(ctlSuggestions_);
}

// Room for a few suggestions: the grids above keep most of the height.
QSize TSuggestionPane::sizeHint() const {
    // The header row plus six text lines.
    return {QWidget::sizeHint().width(), ctlSuggestions_->header()->sizeHint().height() + fontMetrics().height() * 6};
}

}  // namespace localizer
