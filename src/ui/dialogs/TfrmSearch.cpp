/*
 * Builds the Find/Replace dialog around the shared search settings. LoadSettings fills the combo
 * history, the texts and the check boxes from them, and StoreSettings writes the user's choices
 * back. The option and scope boxes map to flag bits through box–bit pairs, which are ORed together
 * on store and tested one by one on load. SetReplaceMode switches the caption, the help context
 * and which rows show; the constructor ends in find mode.
 */
#include "ui/dialogs/TfrmSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/UiStrings.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Creates a named label whose mnemonic moves the focus to its buddy.
QLabel* Label(const char* name, QWidget* buddy) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// Pairs a check box with the flag bit it stands for.
struct TBoxBit {
    QCheckBox* Box;
    unsigned Bit;
};

unsigned BitsOf(std::initializer_list<TBoxBit> boxes) {
    unsigned bits = 0;
    for (const TBoxBit& box : boxes)
        if (box.Box->isChecked()) bits |= box.Bit;
    return bits;
}

void CheckBits(std::initializer_list<TBoxBit> boxes, unsigned bits) {
    // Any nonzero AND checks the box; bits that have no box are ignored.
    for (const TBoxBit& box : boxes) box.Box->setChecked(bits & box.Bit);
}

}  // namespace

TfrmSearch::TfrmSearch(QWidget* parent) : TfrmAbstractDialog("frmSearch", 1, parent) {
    auto* texts = new QGridLayout;
    ctlSearchString = new QComboBox;
    ctlSearchString->setObjectName("ctlSearchString");
    ctlSearchString->setEditable(true);
    // Typed text is not added to the list on Enter, so the items come only from the settings'
    // history.
    ctlSearchString->setInsertPolicy(QComboBox::NoInsert);
    ctlSearchString->setMinimumWidth(300);
    ctlNewText = new QLineEdit;
    ctlNewText->setObjectName("ctlNewText");
    lblNewText_ = Label("lblNewText", ctlNewText);
    texts->addWidget(Label("lblSearchString", ctlSearchString), 0, 0);
    texts->addWidget(ctlSearchString, 0, 1);
    texts->addWidget(lblNewText_, 1, 0);
    texts->addWidget(ctlNewText, 1, 1);
    Body().addLayout(texts);
    auto* groups = new QHBoxLayout;
    QVBoxLayout& options = AddGroup("grpOptions", *groups);
    ctlCaseSensitive = AddNamed<QCheckBox>("ctlCaseSensitive", options);
    ctlWords = AddNamed<QCheckBox>("ctlWords", options);
    ctlAsk = AddNamed<QCheckBox>("ctlAsk", options);
    ctlReplaceAll = AddNamed<QCheckBox>("ctlReplaceAll", options);
    QVBoxLayout& scope = AddGroup("grpScope", *groups);
    // The group box is the layout's parent widget; it is kept so the whole scope group can be
    // hidden in replace mode.
    grpScope_ = qobject_cast<QGroupBox*>(scope.parentWidget());
    ctlTranslatedValue = AddNamed<QCheckBox>("ctlTranslatedValue", scope);
    ctlOriginalValue = AddNamed<QCheckBox>("ctlOriginalValue", scope);
    ctlPropertyName = AddNamed<QCheckBox>("ctlPropertyName", scope);
    Body().addLayout(groups);
    // An empty search text would match everywhere: the dialog does not take it.
    connect(ctlSearchString, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { btnOK()->setEnabled(!text.isEmpty()); });
    Bind({"TfrmAbstractDialog", "TfrmSearch"});
    // Runs after the text-changed connection, so loading the search text already drives the OK
    // button.
    LoadSettings();
    SetReplaceMode(false);
}

void TfrmSearch::LoadSettings() {
    const TSearchSettings& settings = SearchSettings();
    for (const std::string& text : settings.History) ctlSearchString->addItem(FromUtf8(text));
    ctlSearchString->setCurrentText(FromUtf8(settings.SearchText));
    // Set explicitly, because an empty loaded text leaves the combo unchanged and emits no signal.
    btnOK()->setEnabled(!settings.SearchText.empty());
    ctlNewText->setText(FromUtf8(settings.Replacement));
    CheckBits({{ctlCaseSensitive, soCaseSensitive}, {ctlWords, soWholeWords}, {ctlAsk, soPromptOnReplace},
               {ctlReplaceAll, soReplaceAll}},
              settings.Options);
    CheckBits({{ctlPropertyName, scPropertyName}, {ctlOriginalValue, scOriginalValue},
               {ctlTranslatedValue, scTranslatedValue}},
              settings.Scope);
}

void TfrmSearch::SetReplaceMode(bool replaceMode) {
    replaceMode_ = replaceMode;
    setWindowTitle(ResStr(replaceMode ? TfrmSearch_SReplaceCaption : TfrmSearch_SFindCaption));
    SetHelpContext(replaceMode ? 2 : 1);
    // Hides the replacement row for Find and the scope group for Replace; adjustSize then refits
    // the dialog to the visible rows.
    lblNewText_->setVisible(replaceMode);
    ctlNewText->setVisible(replaceMode);
    grpScope_->setVisible(!replaceMode);
    adjustSize();
}

void TfrmSearch::StoreSettings() const {
    TSearchSettings& settings = SearchSettings();
    settings.ReplaceMode = replaceMode_;
    settings.SearchText = Utf8(ctlSearchString->currentText());
    settings.Replacement = Utf8(ctlNewText->text());
    settings.Options = BitsOf({{ctlCaseSensitive, soCaseSensitive}, {ctlWords, soWholeWords},
                               {ctlAsk, soPromptOnReplace}, {ctlReplaceAll, soReplaceAll}});
    // Scope bits are stored even in replace mode, where the hidden boxes still hold their loaded
    // values.
    settings.Scope = BitsOf({{ctlPropertyName, scPropertyName}, {ctlOriginalValue, scOriginalValue},
                             {ctlTranslatedValue, scTranslatedValue}});
    // Each store appends the search text as it is, and the next LoadSettings shows it among the
    // combo items.
    settings.History.push_back(settings.SearchText);
}

}  // namespace localizer
