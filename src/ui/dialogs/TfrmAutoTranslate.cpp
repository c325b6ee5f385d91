/*
 * Builds the Auto Translation dialog, which shows one item at a time: its field name and original,
 * exact memory proposals in one list and fuzzy ones in a scored tree, and an editable translation.
 * A caller sets an item with SetItem, may show the fuzzy-fill controls with SetFuzzyFill, runs
 * ShowModal and then reads GetTranslation and GetFuzzyFill. ShowModal maps the closing code to
 * Translate, Skip or Close. Originals are converted through one code page and translations through
 * the other, and accept refuses text the translation code page cannot encode.
 */
#include "ui/dialogs/TfrmAutoTranslate.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "ui/UiStrings.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/MemoryMatchList.h"
#include "ui/shared/TQuestions.h"
#include "ui/text/UiText.h"

namespace localizer {

TfrmAutoTranslate::TfrmAutoTranslate(unsigned originalCodePage, unsigned translationCodePage, QWidget* parent)
    : TfrmAbstractDialog("frmAutoTranslate", 0, parent),
      originalCodePage_(originalCodePage),
      translationCodePage_(translationCodePage) {
    // Each control goes below a label whose buddy it is, so the label's mnemonic moves the focus
    // to it.
    const auto labelled = [this](const char* label, QWidget* control) {
        AddNamed<QLabel>(label, Body())->setBuddy(control);
        Body().addWidget(control);
    };
    FieldNameEdit = new QLineEdit;
    FieldNameEdit->setObjectName("FieldNameEdit");
    FieldNameEdit->setReadOnly(true);
    labelled("lblFieldName", FieldNameEdit);
    ctlOriginal = new QLineEdit;
    ctlOriginal->setObjectName("ctlOriginal");
    ctlOriginal->setReadOnly(true);
    labelled("lblOriginal", ctlOriginal);
    ctlTranslation = new QLineEdit;
    ctlTranslation->setObjectName("ctlTranslation");
    labelled("lblTranslation", ctlTranslation);
    ctlKnownTranslations = new QListWidget;
    ctlKnownTranslations->setObjectName("ctlKnownTranslations");
    ctlKnownTranslations->setMinimumHeight(60);
    ctlKnownTranslations->setMaximumHeight(90);
    labelled("lblKnownTranslations", ctlKnownTranslations);
    ctlFuzzyMatches = NewMemoryMatchList("ctlFuzzyMatches");
    labelled("lblFuzzyMatches", ctlFuzzyMatches);
    auto* fillRow = new QHBoxLayout;
    chkFillFuzzy = AddNamed<QCheckBox>("chkFillFuzzy", *fillRow);
    edtFillMinimum = AddNamed<QSpinBox>("edtFillMinimum", *fillRow);
    // Thresholds below kDefaultFuzzyMinimum cannot be chosen.
    edtFillMinimum->setRange(kDefaultFuzzyMinimum, 100);
    SetScoreAffixes(*edtFillMinimum);
    fillRow->addStretch(1);
    Body().addLayout(fillRow);
    lblFillUnclear = AddNamed<QLabel>("lblFillUnclear", Body());
    // The fill controls stay hidden until SetFuzzyFill shows them, so a caller that never calls it
    // never sees them.
    for (QWidget* control : std::initializer_list<QWidget*>{chkFillFuzzy, edtFillMinimum, lblFillUnclear}) control->hide();
    // The threshold is editable only while filling is checked; SetFuzzyFill also sets this state
    // directly, because setChecked emits no toggled when the value does not change.
    connect(chkFillFuzzy, &QCheckBox::toggled, edtFillMinimum, &QWidget::setEnabled);
    setMinimumWidth(680);

    // "Translate" (default) and "Close" are the base's OK and Cancel; "Skip" comes first.
    btnSkip = new QPushButton;
    btnSkip->setObjectName("btnSkip");
    btnSkip->setMinimumWidth(80);
    // Inserted at OK's position, so Skip sits just left of OK.
    Buttons().insertWidget(Buttons().indexOf(btnOK()), btnSkip);
    // done(3) closes with a code distinct from Accepted (1) and Rejected (0), which Result maps to
    // Skip.
    connect(btnSkip, &QPushButton::clicked, this, [this] { done(SkipResult); });
    // A click on a proposal of either list copies its translation; a double click also translates.
    connect(ctlKnownTranslations, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Clearing the other list's selection leaves only the proposal whose text was copied
        // highlighted.
        ctlFuzzyMatches->clearSelection();
        ctlTranslation->setText(item->text());
    });
    connect(ctlKnownTranslations, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ctlTranslation->setText(item->text());
        // This goes through the overridden accept, so a double-clicked proposal is still checked
        // against the code page.
        accept();
    });
    connect(ctlFuzzyMatches, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ctlKnownTranslations->clearSelection();
        ctlTranslation->setText(MatchTranslation(*item));
    });
    connect(ctlFuzzyMatches, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        ctlTranslation->setText(MatchTranslation(*item));
        accept();
    });
    Bind({"TfrmAbstractDialog", "TfrmAutoTranslate"});
}

void TfrmAutoTranslate::SetItem(const std::string& fieldName, const std::string& original,
                                const std::vector<TMemoryProposal>& proposals) {
    // The field name and original are both decoded with the original code page.
    FieldNameEdit->setText(AnsiToQString(originalCodePage_, fieldName));
    ctlOriginal->setText(AnsiToQString(originalCodePage_, original));
    ctlKnownTranslations->clear();
    std::vector<TMemoryProposal> fuzzy;
    for (const TMemoryProposal& proposal : proposals) {
        // Exact proposals fill the known list in their given order; all others go to the fuzzy
        // tree.
        if (proposal.Exact) ctlKnownTranslations->addItem(AnsiToQString(translationCodePage_, proposal.Translation));
        else fuzzy.push_back(proposal);
    }
    FillMemoryMatchList(*ctlFuzzyMatches, fuzzy, originalCodePage_, translationCodePage_);
    // The first proposal prefills the translation whether it is exact or fuzzy; no proposals leave
    // it empty.
    ctlTranslation->setText(proposals.empty() ? QString()
                                              : AnsiToQString(translationCodePage_, proposals.front().Translation));
}

void TfrmAutoTranslate::SetFuzzyFill(const TFuzzyFill& fill) {
    chkFillFuzzy->setChecked(fill.Enabled);
    edtFillMinimum->setValue(fill.Minimum);
    edtFillMinimum->setEnabled(fill.Enabled);
    for (QWidget* control : std::initializer_list<QWidget*>{chkFillFuzzy, edtFillMinimum, lblFillUnclear}) control->show();
}

TFuzzyFill TfrmAutoTranslate::GetFuzzyFill() { return {chkFillFuzzy->isChecked(), edtFillMinimum->value()}; }

TAutoTranslateResult TfrmAutoTranslate::ShowModal() {
    // Execute's return value is not used, because only result() tells Skip apart from Close.
    Questions().Execute(*this);
    return Result();
}

TAutoTranslateResult TfrmAutoTranslate::Result() const {
    if (result() == QDialog::Accepted) return TAutoTranslateResult::Translate;
    return result() == SkipResult ? TAutoTranslateResult::Skip : TAutoTranslateResult::Close;
}

std::string TfrmAutoTranslate::GetTranslation() {
    // Text the code page cannot hold yields an empty string; after Translate this cannot occur,
    // since accept refuses such text.
    return QStringToAnsi(translationCodePage_, ctlTranslation->text()).value_or(std::string());
}

void TfrmAutoTranslate::accept() {
    const QString text = ctlTranslation->text();
    // An empty optional means some characters have no encoding in the translation code page; the
    // message names them and the dialog stays open.
    if (!QStringToAnsi(translationCodePage_, text)) {
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SCannotRepresent,
                                         {translationCodePage_, Utf8(UnrepresentableCharacters(translationCodePage_, text))}),
                               TMsgDlgType::mtError, mbOK);
        return;
    }
    TfrmAbstractDialog::accept();
}

}  // namespace localizer
