#pragma once
// A small project on disk (one form, three resource strings) and scripted answers for the
// questions of reading an exchange file.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/exchange/ExchangeQuestions.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer::testing {

inline const char* const kExchangeForm =
    "object MainForm: TMainForm\r\n"
    "  Caption = 'Main | \"window\"'\r\n"
    "  Hint = 'Tab'#9'and'#13#10'break'\r\n"
    "  Width = 300\r\n"
    "  Align = alClient\r\n"
    "  object Box: TListBox\r\n"
    "    Items.Strings = (\r\n"
    "      'One'\r\n"
    "      'Two')\r\n"
    "  end\r\n"
    "end\r\n";

// Sorted by name: Main_SBye, Main_SHello.
inline const char* const kExchangeDrc =
    "#define Main_SHello 65500\r\n"
    "#define Main_SBye 65501\r\n"
    "STRINGTABLE\r\n"
    "BEGIN\r\n"
    "\tMain_SHello,\t\"Hello\"\r\n"
    "\tMain_SBye,\t\"Bye\\r\\n\"\r\n"
    "END\r\n";

// Answers questions from a script and records them; a question beyond the script fails the test.
class ScriptedQuestions : public TExchangeQuestions {
public:
    ScriptedQuestions(std::initializer_list<TModalResult> answers = {}) : answers_(answers) {}

    TModalResult Warning(const std::string& message) override { return Answer("Warning: " + message); }
    TModalResult Confirmation(const std::string& message) override { return Answer("Confirmation: " + message); }

    const std::vector<std::string>& Asked() const { return asked_; }

private:
    TModalResult Answer(const std::string& question) {
        asked_.push_back(question);
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected question: " << question;
            return TModalResult::mrCancel;
        }
        TModalResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<TModalResult> answers_;
    std::vector<std::string> asked_;
};

// Opening a project makes its directory current; the fixture gives the previous one back.
class ExchangeProject : public ::testing::Test {
protected:
    ExchangeProject() : previousDirectory_(std::filesystem::current_path()) {
        WriteFile(File("Trans.dpr"), "program Trans;\r\nuses\r\n  Main in 'Main.pas' {MainForm};\r\nbegin\r\nend.\r\n");
        WriteFile(File("Main.dfm"), kExchangeForm);
        WriteFile(File("Trans.drc"), kExchangeDrc);
        WriteFile(File("Trans.TRI"), "[vorlane.Translator.Languages]\r\nLanguageList=$0407\r\n");
    }
    ~ExchangeProject() override { std::filesystem::current_path(previousDirectory_); }

    std::string File(const std::string& name) const { return dir_.File(name); }
    // Opens the project and reads the German translations, as the programs do before an exchange;
    // this fixture's project in its session, to be saved.
    void Open(TProjectData& project) {
        project.Open(File("Trans.dpr"), true);
        TLanguageSession(project).Open(kGerman, TLanguageAccess::laRead, TModuleLoading::mlAll);
    }
    void Open() {
        project_.Open(File("Trans.dpr"), true);
        session_.Open(kGerman, access_, TModuleLoading::mlAll);
    }

    TCHValue& Value(const std::string& path) { return Value(project_, path); }
    static TCHValue& Value(TProjectData& project, const std::string& path) {
        TCHValue* value = project.Modules().at(0).Module->Root->FindValue(path);
        if (!value) throw std::runtime_error("no item " + path);
        return *value;
    }
    TResourceStrListItem& String(const std::string& name) { return String(project_, name); }
    static TResourceStrListItem& String(TProjectData& project, const std::string& name) {
        TResourceStrListItem* item = project.ResourceStrings.FindItem(0, name);
        if (!item) throw std::runtime_error("no string " + name);
        return *item;
    }

    std::filesystem::path previousDirectory_;
    ScopedRegistry registry_;
    TempDir dir_;
    TProjectData project_;
    TLanguageSession session_{project_};
    // Editing (to save through the session) holds the language's lock against the programs run.
    TLanguageAccess access_ = TLanguageAccess::laRead;
};

}  // namespace localizer::testing
