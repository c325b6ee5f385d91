#pragma once
// The translation memory's suggestions for the item in the editor pane: its exact matches (100 %)
// first, then the fuzzy ones with their scores, as the auto-translation dialog lists them. The
// look-up runs on the main thread, once the selection has rested for a moment, so that moving
// through the grid with the keyboard asks the memory only for the item it stops at.
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "memory/AutoTranslate.h"

class QLabel;
class QStackedWidget;
class QTimer;
class QTreeWidget;

namespace localizer {

class TSuggestionPane : public QWidget {
    Q_OBJECT
public:
    // The proposals for the item asked about; raises the memory's error.
    using TLookup = std::function<std::vector<TMemoryProposal>()>;

    explicit TSuggestionPane(QWidget* parent = nullptr);

    // Asks for the suggestions of an item (key: which item) after the pause; the same item asked
    // again keeps what is shown. Texts of the proposals in the code pages given.
    void Request(const std::string& key, TLookup lookup, unsigned sourceCodePage, unsigned translationCodePage);
    // No item: the list empties at once.
    void Clear();
    // Runs a waiting look-up now.
    void LookUpNow();
    bool Waiting() const;

    // The suggestions shown, in order, and the item they belong to.
    const std::vector<TMemoryProposal>& Proposals() const { return proposals_; }
    const std::string& Key() const { return shownKey_; }
    QTreeWidget& List() const { return *ctlSuggestions_; }
    // Why the memory did not answer the last look-up; empty when it did.
    QString Error() const;
    QSize sizeHint() const override;

signals:
    // The user chose the nth suggestion (0-based) with a double click or Enter.
    void Chosen(size_t index);

private:
    void Show(std::vector<TMemoryProposal> proposals, const QString& error);

    QTreeWidget* ctlSuggestions_;
    QLabel* lblNoSuggestions_;
    QLabel* ctlSuggestionError_;
    QStackedWidget* stack_;
    QTimer* timer_;
    TLookup lookup_;
    std::string key_, shownKey_;
    unsigned sourceCodePage_ = 1252, translationCodePage_ = 1252;
    std::vector<TMemoryProposal> proposals_;
};

}  // namespace localizer
