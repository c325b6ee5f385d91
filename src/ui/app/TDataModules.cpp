/*
 * Creates the data modules so that database check errors appear as error boxes.
 */
#include "ui/app/TDataModules.h"

#include "ui/app/TQuestions.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

void ShowCheckError(const std::string& message) {
    Questions().MessageDlg(MessageText(message), TMsgDlgType::mtError, mbOK);
}

}  // namespace

// Common gets the error callback, and the other modules are built after it, in declaration order,
// on it.
TDataModules::TDataModules() : Common(ShowCheckError) {}

TDataModules::TDataModules(const std::string& directory) : Common(directory, ShowCheckError) {}

}  // namespace localizer
