/*
 * Builds the "Info" dialog: a grid with the product picture, a bold product line, the version read
 * from the program's own version resource, and two clickable labels for the web page and the mail
 * address. Texts and hints come from Bind, after which the two labels are turned into HTML links
 * whose target is their hint. Cancel and Help are hidden, so only OK remains.
 */
#include "ui/dialogs/TfrmInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "env/ProgramPath.h"
#include "restools/VersionInfoQuery.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/shared/TSharedImages.h"
#include "ui/text/UiText.h"

namespace localizer {

QString VersionText(std::string_view versionResource) {
    if (versionResource.empty()) return {};
    const auto fixed = VersionInfoQuery(versionResource).Fixed();
    // Without a resource name or a fixed version block, the version label stays empty.
    if (!fixed) return {};
    // Each 32-bit half holds two 16-bit parts, the higher one in its top bits. For 4.0.3.2109,
    // fileVersionMS 0x00040000 gives 4 and 0, and fileVersionLS 0x0003083D gives 3 and 2109.
    return ResFormat(TfrmInfo_SVersionText, {fixed->fileVersionMS >> 16, fixed->fileVersionMS & 0xFFFF,
                                             fixed->fileVersionLS >> 16, fixed->fileVersionLS & 0xFFFF});
}

TfrmInfo::TfrmInfo(QWidget* parent) : TfrmAbstractDialog("frmInfo", 0, parent) {
    auto* grid = new QGridLayout;
    const auto label = [grid](const char* name, int row, int column) {
        auto* created = new QLabel;
        created->setObjectName(name);
        grid->addWidget(created, row, column);
        return created;
    };
    QLabel* logo = label("imgLogo", 0, 0);
    logo->setPixmap(ProjectTreeImage(5).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Re-places the logo so it spans three rows, top-aligned in the first column, with the texts
    // beside it.
    grid->addWidget(logo, 0, 0, 3, 1, Qt::AlignTop);
    QLabel* product = label("lblProductName", 0, 1);
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    grid->addWidget(product, 0, 1, 1, 2);
    label("lblVersion", 1, 1);
    ctlVersion = label("ctlVersion", 1, 2);
    for (auto [name, row] : {std::pair{"lblWebPage", 2}, std::pair{"lblMail", 3}}) {
        QLabel* link = label(name, row, 1);
        grid->addWidget(link, row, 1, 1, 2);
        link->setCursor(Qt::PointingHandCursor);
        // Without this flag the label ignores clicks on the anchor. With it, a click reaches
        // linkActivated with the href, which is passed on to OpenDocument.
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(link, &QLabel::linkActivated, this, [](const QString& url) { Questions().OpenDocument(QUrl(url)); });
    }
    grid->setColumnStretch(2, 1);
    Body().addLayout(grid);
    btnCancel()->hide();
    btnHelp()->hide();
    Bind({"TfrmAbstractDialog", "TfrmInfo"});
    // The links open their hint's address.
    for (const char* name : {"lblWebPage", "lblMail"}) {
        auto* link = findChild<QLabel*>(name);
        // Both the address and the caption are HTML-escaped, so characters such as & or < in
        // either cannot break the anchor.
        link->setText(QString("<a href=\"%1\">%2</a>").arg(link->toolTip().toHtmlEscaped(), link->text().toHtmlEscaped()));
    }
    ctlVersion->setText(VersionText(ProgramVersionResource()));
}

}  // namespace localizer
