// What the main window keeps for the next start: its layout, and each project's language, form and page.
#include <QHeaderView>
#include <QSplitter>

#include "model/project/TProjectData.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TWindowMemory.h"
#include "ui/mainwindow/TfrmTranslationPack.h"

namespace localizer {
namespace {

constexpr const char* kGridNames[] = {"ctlTranslatedProperties", "ctlDRC", "CustomResources", "ctlVerInfGrid"};

}  // namespace

void TfrmTranslationPack::RestoreLayout() {
    if (const QByteArray geometry = TWindowMemory::Layout("Geometry"); !geometry.isEmpty()) restoreGeometry(geometry);
    if (const QByteArray sizes = TWindowMemory::Layout("Splitter"); !sizes.isEmpty()) splitter_->restoreState(sizes);
    for (const char* name : kGridNames)
        if (const QByteArray columns = TWindowMemory::Layout(std::string("Columns.") + name); !columns.isEmpty())
            findChild<TZRStringGrid*>(name)->horizontalHeader()->restoreState(columns);
}

void TfrmTranslationPack::RememberLayout() {
    TWindowMemory::SetLayout("Geometry", saveGeometry());
    TWindowMemory::SetLayout("Splitter", splitter_->saveState());
    for (const char* name : kGridNames)
        TWindowMemory::SetLayout(std::string("Columns.") + name, findChild<TZRStringGrid*>(name)->horizontalHeader()->saveState());
}

void TfrmTranslationPack::RememberPlace() {
    if (project_->FileName().empty()) return;
    TWindowMemory::SetPlace(project_->FileName(), {CurrentLanguage(), CurrentModule(), static_cast<int>(ShownPage())});
}

// The language, form and page the project was left with; a language another process holds is
// said and the window stays without one.
void TfrmTranslationPack::RestorePlace() {
    // The splitter's sizes apply once the pages are shown.
    if (const QByteArray sizes = TWindowMemory::Layout("Splitter"); !sizes.isEmpty()) splitter_->restoreState(sizes);
    const TProjectPlace place = TWindowMemory::Place(project_->FileName());
    if (place.Language <= 0 || !project_->HasLanguage(static_cast<LangID>(place.Language))) return;
    SwitchLanguage(place.Language);
    if (!place.Module.empty() && project_->FindModule(place.Module)) SelectModule(place.Module);
    if (place.Page >= 0 && place.Page <= static_cast<int>(TMainPage::Version)) ShowPage(static_cast<TMainPage>(place.Page));
}

}  // namespace localizer
