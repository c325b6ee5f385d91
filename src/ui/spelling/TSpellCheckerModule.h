#pragma once
// Spell checking of translations for one command: where a language's dictionaries are, and the
// interactive check of an edit control's text.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "env/LangId.h"

class QWidget;

namespace localizer {

class THunspellDictionary;

class TSpellCheckerModule {
public:
    // The spelling directories lie beside the given program file's directory.
    explicit TSpellCheckerModule(std::string programFile);
    TSpellCheckerModule();
    ~TSpellCheckerModule();

    std::string SpellingDirectory(LangID language) const;
    bool HasSpellChecker(LangID language) const;
    // Checks the text of a QLineEdit or QPlainTextEdit interactively; when nothing was corrected
    // the control gets its text back as it was (with its accelerators).
    void CheckControl(LangID language, bool stripAccelerators, QWidget& control);
    // The same check of a text, the dialog shown over parent only for a misspelled word: the
    // corrected text (without the stripped accelerators), or nothing when nothing was corrected.
    std::optional<QString> CheckText(LangID language, bool stripAccelerators, const QString& text, QWidget* parent);

    bool Canceled() const { return canceled_; }
    void ResetCancel() { canceled_ = false; }
    void AddictSpellCheckCanceled() { canceled_ = true; }

private:
    // The dictionary of a language, loaded once per module; null after a reported error.
    THunspellDictionary* Dictionary(LangID language);
    // The session's text after the user's answers; nothing after an encoding error.
    std::optional<std::u16string> Check(THunspellDictionary& dictionary, std::u16string text, QWidget* parent);

    std::string programFile_;
    // Looked up once per language for the life of the module (one command).
    mutable std::map<LangID, std::string> directories_;
    std::map<std::string, std::unique_ptr<THunspellDictionary>> dictionaries_;
    bool canceled_ = false;
};

}  // namespace localizer
