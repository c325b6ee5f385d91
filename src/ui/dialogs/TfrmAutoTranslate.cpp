#include "ui/dialogs/TfrmAutoTranslate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/text/UiText.h"

namespace localizer {

TfrmAutoTranslate::TfrmAutoTranslate(unsigned originalCodePage, unsigned translationCodePage, QWidget* parent)
    : TfrmAbstractDialog("frmAutoTranslate", 0, parent),
      originalCodePage_(originalCodePage),
      translationCodePage_(translationCodePage) {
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
    labelled("lblKnownTranslations", ctlKnownTranslations);
    setMinimumWidth(460);

    // "Translate" (default) and "Close" are the base's OK and Cancel; "Skip" comes first.
    btnSkip = new QPushButton;
    btnSkip->setObjectName("btnSkip");
    btnSkip->setMinimumWidth(80);
    Buttons().insertWidget(Buttons().indexOf(btnOK()), btnSkip);
    connect(btnSkip, &QPushButton::clicked, this, [this] { done(SkipResult); });
    connect(ctlKnownTranslations, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ctlTranslation->setText(item->text()); });
    connect(ctlKnownTranslations, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ctlTranslation->setText(item->text());
        accept();
    });
    Bind({"TfrmAbstractDialog", "TfrmAutoTranslate"});
}

void TfrmAutoTranslate::SetItem(const std::string& fieldName, const std::string& original,
                                const std::vector<std::string>& knownTranslations) {
    FieldNameEdit->setText(AnsiToQString(originalCodePage_, fieldName));
    ctlOriginal->setText(AnsiToQString(originalCodePage_, original));
    ctlKnownTranslations->clear();
    for (const std::string& known : knownTranslations)
        ctlKnownTranslations->addItem(AnsiToQString(translationCodePage_, known));
    ctlTranslation->setText(knownTranslations.empty() ? QString()
                                                      : AnsiToQString(translationCodePage_, knownTranslations.front()));
}

TAutoTranslateResult TfrmAutoTranslate::ShowModal() {
    Questions().Execute(*this);
    return Result();
}

TAutoTranslateResult TfrmAutoTranslate::Result() const {
    if (result() == QDialog::Accepted) return TAutoTranslateResult::Translate;
    return result() == SkipResult ? TAutoTranslateResult::Skip : TAutoTranslateResult::Close;
}

std::string TfrmAutoTranslate::GetTranslation() {
    return QStringToAnsi(translationCodePage_, ctlTranslation->text()).value_or(std::string());
}

void TfrmAutoTranslate::accept() {
    const QString text = ctlTranslation->text();
    if (!QStringToAnsi(translationCodePage_, text)) {
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SCannotRepresent,
                                         {translationCodePage_, Utf8(UnrepresentableCharacters(translationCodePage_, text))}),
                               TMsgDlgType::mtError, mbOK);
        return;
    }
    TfrmAbstractDialog::accept();
}

}  // namespace localizer
