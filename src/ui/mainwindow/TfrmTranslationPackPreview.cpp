// The form preview of the main window: a dock beside the pages, shown and hidden from the View menu.
#include <QAction>
#include <QDockWidget>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>

#include "env/TranslatorRegistry.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/pages/TFormsPage.h"
#include "ui/preview/TFormPreview.h"

namespace localizer {

void TfrmTranslationPack::CreatePreview() {
    auto* dock = new QDockWidget(this);
    dock->setObjectName("ctlPreviewDock");
    preview_ = new TFormPreview(*session_, *this, dock);
    dock->setWidget(preview_);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    QAction* show = dock->toggleViewAction();
    show->setObjectName("PreviewAction");
    actions_["PreviewAction"] = show;
    connect(show, &QAction::changed, dock, [dock, show] { dock->setWindowTitle(show->text().remove('&')); });
    // The user's choice is remembered; hiding with the window is none.
    connect(show, &QAction::toggled, this, [this](bool shown) {
        if (isVisible()) TranslatorRegistry().WriteBool("ShowPreview", shown);
    });
    dock->setVisible(TranslatorRegistry().ReadBoolDef("ShowPreview", false));
    QMenu* view = new QMenu(this);
    view->setObjectName("mnuView");
    view->addAction(show);
    menuBar()->insertMenu(menuBar()->findChild<QMenu*>("mnuHelp")->menuAction(), view);

    connect(preview_, &TFormPreview::ItemClicked, this, [this](const TItemRef& item) { formsPage_->RevealItem(item); });
    connect(ctlTranslatedProperties_->selectionModel(), &QItemSelectionModel::currentRowChanged, preview_,
            &TFormPreview::ShowCurrentItem);
}

}  // namespace localizer
