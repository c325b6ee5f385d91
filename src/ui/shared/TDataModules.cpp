/*
 * Builds the data modules on one TdatCommon, in declaration order. Each module gets a form
 * reloader with its own order number, so an interface-language reload runs each module's
 * before-step ahead of it and its after-step once it is done.
 */
#include "ui/shared/TDataModules.h"

#include "ui/shared/TQuestions.h"
#include "ui/langswitch/TZRLCFormReloader.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Start-up check errors go through Questions(), so whatever object is installed there receives
// them.
void ShowCheckError(const std::string& message) {
    Questions().MessageDlg(MessageText(message), TMsgDlgType::mtError, mbOK);
}

}  // namespace

TDataModules::TDataModules() : Common(ShowCheckError) { CreateReloaders(); }

TDataModules::TDataModules(const std::string& directory) : Common(directory, ShowCheckError) { CreateReloaders(); }

TDataModules::~TDataModules() = default;

void TDataModules::CreateReloaders() {
    // Each reloader gets no parent and no forms, only its order and the two callbacks. An empty
    // after-callback means that module has nothing to do after the reload.
    const auto add = [this](int order, std::function<void()> before, std::function<void()> after) {
        auto reloader = std::make_unique<TZRLCFormReloader>(nullptr, std::vector<std::string>{}, order);
        reloader->BeforeFormReload = std::move(before);
        reloader->AfterFormReload = std::move(after);
        reloaders_.push_back(std::move(reloader));
    };
    // Common takes the lowest order, 10, ahead of the modules built on it.
    add(10, [this] { Common.BeforeLanguageReload(); }, [this] { Common.AfterLanguageReload(); });
    add(20, [this] { TranslationHistory.BeforeLanguageReload(); }, {});
    add(30, [this] { HighLighting.BeforeLanguageReload(); }, [this] { HighLighting.AfterLanguageReload(); });
    add(40, [this] { ModuleGroups.BeforeLanguageReload(); }, {});
    add(50, [this] { Settings.BeforeLanguageReload(); }, [this] { Settings.AfterLanguageReload(); });
    add(60, [this] { DictionaryEdit.BeforeLanguageReload(); }, {});
}

}  // namespace localizer
