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

class TAcceleratorMarks;
class THunspellDictionary;

class TSpellCheckerModule {
public:
    // The spelling directories lie beside the given program file's directory.
    explicit TSpellCheckerModule(std::string programFile);
    TSpellCheckerModule();
    ~TSpellCheckerModule();

    std::string SpellingDirectory(LangID language) const;
    bool HasSpellChecker(LangID language) const;
    // Checks the text of a QLineEdit or QPlainTextEdit interactively. With stripAccelerators the
    // words are checked without their accelerator marks, and the corrected text keeps them.
    void CheckControl(LangID language, bool stripAccelerators, QWidget& control);
    // The same check of a text, the dialog shown over parent only for a misspelled word: the
    // corrected text, or nothing when nothing was corrected.
    std::optional<QString> CheckText(LangID language, bool stripAccelerators, const QString& text, QWidget* parent);

    bool Canceled() const { return canceled_; }
    void ResetCancel() { canceled_ = false; }
    void AddictSpellCheckCanceled() { canceled_ = true; }

private:
    // The dictionary of a language, loaded once per module; null after a reported error.
    THunspellDictionary* Dictionary(LangID language);
    // The text after the user's answers, its marks put back; nothing after an encoding error.
    std::optional<std::u16string> Check(THunspellDictionary& dictionary, TAcceleratorMarks& marks, QWidget* parent);

    std::string programFile_;
    // Looked up once per language for the life of the module (one command).
    mutable std::map<LangID, std::string> directories_;
    std::map<std::string, std::unique_ptr<THunspellDictionary>> dictionaries_;
    bool canceled_ = false;
};

}  // namespace localizer
