#pragma once
// Answers the windows' questions from a script and records what was asked, so tests drive
// message boxes, file dialogs and modal dialogs without a modal loop.
#include <deque>
#include <functional>
#include <vector>

#include <QDialog>

#include "ui/shared/TQuestions.h"
#include "ui/resources/TFileDialogDefinition.h"

namespace localizer {

class ScriptedQuestions : public TQuestions {
public:
    ScriptedQuestions() : previous_(SetQuestions(this)) {}
    ~ScriptedQuestions() override { SetQuestions(previous_); }

    struct Asked {
        QString Text;
        TMsgDlgType Type;
    };
    std::vector<Asked> Messages;
    std::vector<QString> Dialogs;   // object names of the modal dialogs shown
    std::vector<QUrl> Documents;
    // Answers in order; a message box without a scripted answer gets mrOk (or mrNo for questions).
    std::deque<TModalResult> Answers;
    std::deque<QStringList> Files;
    std::vector<QString> FileDialogTitles;  // of the file dialogs shown from a definition
    // Handles the next modal dialogs in order; true accepts. Without one, the dialog is cancelled.
    std::deque<std::function<bool(QDialog&)>> DialogHandlers;

    TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        Messages.push_back({text, type});
        if (Answers.empty()) return buttons & mbOK ? TModalResult::mrOk : TModalResult::mrNo;
        const TModalResult answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    QStringList OpenFileNames(const TFileDialogDefinition& dialog, const QString&) override {
        FileDialogTitles.push_back(dialog.Title);
        if (Files.empty()) return {};
        QStringList files = Files.front();
        Files.pop_front();
        return files;
    }
    QString SaveFileName(const QString&) override { return SaveFileName(TFileDialogDefinition("save", nullptr), {}); }
    QString SaveFileName(const TFileDialogDefinition& dialog, const QString&) override {
        const QStringList files = OpenFileNames(dialog, {});
        return files.isEmpty() ? QString() : files.front();
    }
    bool Execute(QDialog& dialog) override {
        Dialogs.push_back(dialog.objectName());
        if (DialogHandlers.empty()) return false;
        auto handler = DialogHandlers.front();
        DialogHandlers.pop_front();
        return handler(dialog);
    }
    void OpenDocument(const QUrl& url) override { Documents.push_back(url); }

    QString LastMessage() const { return Messages.empty() ? QString() : Messages.back().Text; }

private:
    TQuestions* previous_;
};

}  // namespace localizer
