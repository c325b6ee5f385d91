/*
 * Starts the interactive program in a fixed order. First come the resources chosen for the program
 * file, the Qt translations for their language, the title, and the handlers for warnings and the
 * busy cursor. The database configuration dialog follows when none is configured, then the splash
 * window. Then the data modules, the main window and its hooks, and finally the project named on
 * the command line. StartLocalizer hands back the data modules and the window in a
 * TRunningProgram, and RunLocalizer enters the message loop only when a window was created.
 */
#include "ui/app/StartUp.h"

#include <QApplication>

#include <memory>

#include "env/Application.h"
#include "env/TranslatorRegistry.h"
#include "env/UserNotices.h"
#include "memory/DatabaseLocation.h"
#include "ui/UiStrings.h"
#include "env/ProgramPath.h"
#include "ui/app/InstallDatabaseWindows.h"
#include "ui/app/InstallItemTools.h"
#include "ui/shared/TDataModules.h"
#include "ui/langswitch/QtTranslations.h"
#include "ui/resources/ResourceModuleSwitching.h"
#include "uilang/VersionLanguage.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TfrmSplash.h"
#include "ui/dialogs/TfrmTranslatorConfiguration.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Warnings, errors of the model's own handler, and the busy cursor go to the interface.
void ConnectApplication() {
    // Warnings go to a warning box with an OK button.
    SetWarningHandler([](const std::string& message) {
        Questions().MessageDlg(MessageText(message), TMsgDlgType::mtWarning, mbOK);
    });
    // Hourglass pushes a wait cursor; any other cursor pops every override, so nested hourglass
    // requests end together.
    TheApplication().OnCursorChange = [](TCursor cursor) {
        if (cursor == crHourGlass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
}

}  // namespace

// Defined here rather than in the header, where TDataModules and TfrmTranslationPack are only
// declared, so the unique_ptr members are destroyed where both types are complete.
TRunningProgram::TRunningProgram() = default;
TRunningProgram::TRunningProgram(TRunningProgram&&) noexcept = default;
TRunningProgram::~TRunningProgram() = default;

TRunningProgram StartLocalizer(const std::string& projectFile) {
    TranslatorRegistry();
    ChooseStartupResources(ProgramFileName());
    InstallQtTranslations(CurrentResourceLanguage());
    QApplication::setApplicationName(ResStr(TfrmTranslationPack_STitle));
    ConnectApplication();
    if (!DatabaseConfigured()) {
        TfrmTranslatorConfiguration configuration;
        Questions().Execute(configuration);
    }
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    // Lets the splash window paint before the data modules are constructed.
    QApplication::processEvents();

    TRunningProgram program;
    try {
        // The data modules open the database, so a failure here is shown and the program comes
        // back without a window.
        program.Data = std::make_unique<TDataModules>();
    } catch (const std::exception& error) {
        ShowException(error);
        return program;
    }
    program.Window = std::make_unique<TfrmTranslationPack>(*program.Data);
    // The hooks are filled before the window is shown, so its commands are connected from the
    // first click.
    InstallDatabaseWindows(*program.Window, *program.Data);
    InstallItemTools(*program.Window, *program.Data);
    splash->HideAfterMinimum();
    // The splash window is destroyed before the main window appears.
    splash.reset();
    program.Window->show();
    if (!projectFile.empty()) {
        try {
            program.Window->OpenProject(projectFile);
        } catch (const std::exception& error) {
            ShowException(error);
        }
        // Runs whether or not opening the project threw.
        program.Window->UpdateCommands();
    }
    return program;
}

int RunLocalizer(int argc, char** argv) {
    TranslatorRegistry();
    QApplication application(argc, argv);
    // The first command-line argument is the project file; without one, nothing is opened.
    TRunningProgram program = StartLocalizer(argc > 1 ? argv[1] : "");
    // Exit code 1 when the data modules could not be created.
    return program.Window ? application.exec() : 1;
}

}  // namespace localizer
