/*
 * Lists every language the system has a name and an abbreviation for, as the name, a tab, then
 * "[$hex] .abbreviation", and lets the user pick one. The constructor tries each identifier built
 * from a primary language 1–255 and a sub-language 0–63. The delegate draws the part after the tab
 * as a right-hand column. GetSelectedLanguage parses the hex back out of the chosen entry's text,
 * and accept closes only when that parse succeeds.
 */
#include "ui/dialogs/TfrmNewLanguage.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QVBoxLayout>

#include "env/Exception.h"
#include "env/Format.h"
#include "env/LangId.h"
#include "env/StrToInt.h"
#include "ui/shared/TQuestions.h"
#include "ui/text/UiText.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {

// One tab stop, room for "[$0407] .DEU" before the list's right edge, so the identifiers form a column.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the item's background and selection with no text, then the text in two parts: the
    // name, elided to end 4 pixels before the tab stop, and the identifier from the stop on.
    // Example: a 400-pixel row at x 0 gives an area from 3 to 396; with a tail 90 pixels wide, the
    // stop is 306 and the name gets 299 pixels.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const qsizetype tab = text.indexOf('\t');
        const QRect area = option.rect.adjusted(3, 0, -3, 0);
        const int tail = option.fontMetrics.horizontalAdvance("[$MMMM] .MMM");
        // Clamped so that a very narrow list never puts the stop left of the text area.
        const int stop = std::max(area.left(), area.right() - tail);
        painter->save();
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
        // With no tab, left(-1) yields the whole text, which is drawn as the name alone.
        painter->drawText(QRect(area.left(), area.top(), stop - area.left() - 4, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, option.fontMetrics.elidedText(text.left(tab), Qt::ElideRight,
                                                                                          stop - area.left() - 4));
        if (tab >= 0)
            painter->drawText(QRect(stop, area.top(), area.right() - stop, area.height()), Qt::AlignVCenter | Qt::AlignLeft,
                              text.mid(tab + 1));
        painter->restore();
    }
};

// A sub-language 0 without texts of its own takes those of sub-language 1.
std::string Text(LangID id, LocaleInfo info) {
    std::string text = LocaleText(id, info, LocaleTextCopy::General);
    // An identifier below 1024 has sub-language 0. Adding 1024 gives the same primary language
    // with sub-language 1, so 7 falls back to 1031 ($0407).
    if (text.empty() && id < 1024) text = LocaleText(id + 1024, info, LocaleTextCopy::General);
    return text;
}

}  // namespace

std::string NewLanguageEntry(LangID id) {
    std::string name = Text(id, LocaleInfo::LangName);
    std::string abbreviation = Text(id, LocaleInfo::AbbrevLangName);
    if (name.empty() || abbreviation.empty()) return {};
    // Cuts off any parenthesised part and the trailing spaces: "German (Germany)" becomes
    // "German".
    name = name.substr(0, name.find('('));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // A sub-language 0 entry stands for the whole language, so it gets a two-letter abbreviation
    // and no country: "DEU" becomes "DE".
    if (id < 1024) abbreviation = abbreviation.substr(0, 2);
    std::string entry = name + " ";
    if (id >= 1024) entry += "(" + Text(id, LocaleInfo::CountryName) + ")";
    // The hex is always four digits wide, so 0x0407 gives "[$0407] .DEU".
    return entry + "\t" + Format("[$%4.4x] .", {id}) + abbreviation;
}

TfrmNewLanguage::TfrmNewLanguage(QWidget* parent) : TfrmAbstractDialog("frmNewLanguage", 4, parent) {
    ctlLanguage_ = new QListWidget;
    ctlLanguage_->setObjectName("ctlLanguage");
    ctlLanguage_->setSortingEnabled(true);
    ctlLanguage_->setMinimumSize(420, 320);
    ctlLanguage_->setItemDelegate(new TabStopDelegate(ctlLanguage_));
    Body().addWidget(ctlLanguage_);
    // Each identifier is primary + sub × 1024, giving 255 × 64 candidates. Those the system has no
    // texts for yield empty entries and are skipped. Sorting is on, so the list ends up
    // alphabetical rather than ordered by identifier.
    for (LangID primary = 1; primary <= 255; ++primary)
        for (LangID sub = 0; sub <= 63; ++sub) {
            const std::string entry = NewLanguageEntry(primary + sub * 1024);
            if (!entry.empty()) ctlLanguage_->addItem(SystemAnsiToQString(entry));
        }
    // OK stays disabled until an entry is selected; a double click accepts directly.
    btnOK()->setEnabled(false);
    connect(ctlLanguage_, &QListWidget::itemSelectionChanged, this,
            [this] { btnOK()->setEnabled(!ctlLanguage_->selectedItems().isEmpty()); });
    connect(ctlLanguage_, &QListWidget::itemDoubleClicked, this, &TfrmNewLanguage::accept);
    Bind({"TfrmAbstractDialog", "TfrmNewLanguage"});
}

LangID TfrmNewLanguage::GetSelectedLanguage() const {
    const QListWidgetItem* item = ctlLanguage_->currentItem();
    const QString text = item ? item->text() : QString();
    const qsizetype start = text.indexOf("[$");
    const qsizetype end = text.indexOf(']', start);
    // Turns "[$0407]" into "$0407" for StrToInt. With no current item or no brackets, the string
    // is empty, and StrToInt raises on it.
    const std::string hex = start < 0 || end < 0 ? std::string() : "$" + Utf8(text.mid(start + 2, end - start - 2));
    return StrToInt(hex);
}

bool TfrmNewLanguage::SelectLanguage(LangID id) {
    // Entries carry lower-case hex, so the upper-case marker is matched case-insensitively. The
    // first matching row is selected and scrolled to the centre.
    const QString marker = QString("[$%1]").arg(id, 4, 16, QChar('0')).toUpper();
    for (int row = 0; row < ctlLanguage_->count(); ++row)
        if (ctlLanguage_->item(row)->text().contains(marker, Qt::CaseInsensitive)) {
            ctlLanguage_->setCurrentRow(row);
            ctlLanguage_->scrollToItem(ctlLanguage_->item(row), QAbstractItemView::PositionAtCenter);
            return true;
        }
    return false;
}

void TfrmNewLanguage::accept() {
    try {
        // Called only to check that the entry parses. On failure the exception is shown and the
        // dialog stays open.
        GetSelectedLanguage();
    } catch (const std::exception& error) {
        return ShowException(error);
    }
    TfrmAbstractDialog::accept();
}

}  // namespace localizer
