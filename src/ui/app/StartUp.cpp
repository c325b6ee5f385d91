#include "ui/app/StartUp.h"

#include <QApplication>
#include <QTimer>

#include <memory>

#include "env/Application.h"
#include "env/TranslatorRegistry.h"
#include "env/UserNotices.h"
#include "memory/DatabaseLocation.h"
#include "model/ApplicationHandleException.h"
#include "ui/UiStrings.h"
#include "ui/app/TDataModules.h"
#include "ui/app/TQuestions.h"
#include "ui/dialogs/TfrmSplash.h"
#include "ui/dialogs/TfrmTranslatorConfiguration.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Warnings, errors of the model's own handler, and the busy cursor go to the interface.
void ConnectApplication() {
    SetWarningHandler([](const std::string& message) {
        Questions().MessageDlg(MessageText(message), TMsgDlgType::mtWarning, mbOK);
    });
    SetApplicationExceptionHandler([](const std::exception& error) { ShowException(error); });
    TheApplication().OnCursorChange = [](TCursor cursor) {
        if (cursor == crHourGlass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
}

}  // namespace

int RunLocalizer(int argc, char** argv) {
    TranslatorRegistry();
    QApplication application(argc, argv);
    QApplication::setApplicationName(ResStr(TfrmTranslationPack_STitle));
    ConnectApplication();
    if (ReadAliasPath(kDatabaseAlias).empty()) {
        TfrmTranslatorConfiguration configuration;
        Questions().Execute(configuration);
    }
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    QApplication::processEvents();

    std::unique_ptr<TDataModules> data;
    try {
        data = std::make_unique<TDataModules>();
    } catch (const std::exception& error) {
        ShowException(error);
        return 1;
    }
    TfrmTranslationPack window(*data);
    splash->HideAfterMinimum();
    splash.reset();
    window.show();
    if (argc > 1) {
        const std::string project = argv[1];
        QTimer::singleShot(0, &window, [&window, project] {
            try {
                window.OpenProject(project);
            } catch (const std::exception& error) {
                ShowException(error);
            }
            window.UpdateCommands();
        });
    }
    return application.exec();
}

}  // namespace localizer
