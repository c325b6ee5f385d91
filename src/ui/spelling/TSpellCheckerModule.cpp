/*
 * Runs the interactive spell check of a translation text against a language's Hunspell dictionary.
 * CheckControl reads a QLineEdit or QPlainTextEdit and hands the text to CheckText. CheckText gets
 * the dictionary, reading spell.cfg and loading the dictionary once per directory and reporting
 * failures in an error box. Check then walks a TSpellCheckSession word by word and applies the
 * user's answer for each misspelled word. The session's corrections are replayed on the
 * accelerator marks, so the marks come back in the corrected text. Directories and dictionaries
 * stay cached in the module, and a canceled dialog sets the flag that Canceled reports.
 */
#include "ui/spelling/TSpellCheckerModule.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "env/ProgramPath.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TfrmSpellCheck.h"
#include "ui/spelling/SpellingDirectory.h"
#include "ui/spelling/TAcceleratorMarks.h"
#include "ui/spelling/THunspellDictionary.h"
#include "ui/spelling/TSpellCheckSession.h"
#include "ui/spelling/TSpellConfig.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Any other widget type gives an empty string.
QString TextOf(const QWidget& control) {
    if (auto* line = qobject_cast<const QLineEdit*>(&control)) return line->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) return memo->toPlainText();
    return {};
}

// Only the two types TextOf reads are written; any other control is left unchanged.
void SetTextOf(QWidget& control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&control)) line->setText(text);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) memo->setPlainText(text);
}

void ShowError(const QString& text) { Questions().MessageDlg(text, TMsgDlgType::mtError, mbOK); }

// Cancel does nothing here because Check leaves its loop before calling Apply with that answer.
void Apply(TSpellCheckSession& session, const TWordSpan& span, const TfrmSpellCheck& dialog) {
    const std::u16string replacement = dialog.Replacement().toStdU16String();
    switch (dialog.Answer()) {
        case TSpellAnswer::Change: return session.Change(span, replacement);
        case TSpellAnswer::ChangeAll: return session.ChangeAll(span, replacement);
        case TSpellAnswer::Ignore: return session.Ignore(span);
        case TSpellAnswer::IgnoreAll: return session.IgnoreAll(span);
        case TSpellAnswer::Add: return session.Add(span);
        case TSpellAnswer::Cancel: return;
    }
}

QStringList ToQStrings(const std::vector<std::u16string>& words) {
    QStringList list;
    for (const std::u16string& word : words) list << QString::fromStdU16String(word);
    return list;
}

}  // namespace

TSpellCheckerModule::TSpellCheckerModule(std::string programFile) : programFile_(std::move(programFile)) {}
TSpellCheckerModule::TSpellCheckerModule() : TSpellCheckerModule(ProgramFileName()) {}
TSpellCheckerModule::~TSpellCheckerModule() = default;

// The result is cached per language, an empty one included, so a language without a spelling
// directory is not looked up again. The map is mutable so that this const lookup can fill it.
std::string TSpellCheckerModule::SpellingDirectory(LangID language) const {
    if (auto found = directories_.find(language); found != directories_.end()) return found->second;
    return directories_[language] = SpellingDirectoryOf(programFile_, language);
}

// An empty directory means the language has no spell checker.
bool TSpellCheckerModule::HasSpellChecker(LangID language) const { return !SpellingDirectory(language).empty(); }

// Dictionaries are keyed by directory, not by language, so languages sharing a directory share one
// loaded dictionary. When spell.cfg cannot be read nothing is cached, so a later call reads it
// again and reports again.
THunspellDictionary* TSpellCheckerModule::Dictionary(LangID language) {
    const std::string directory = SpellingDirectory(language);
    if (auto found = dictionaries_.find(directory); found != dictionaries_.end()) return found->second.get();
    const std::optional<TSpellConfig> config = ReadSpellConfig(directory);
    if (!config) {
        ShowError(ResFormat(TSpellCheckerModule_SConfigUnreadable, {directory + "/spell.cfg"}));
        return nullptr;
    }
    // The dictionary constructor reports load failures as ESpellDictionary. Its What decides the
    // message: an unknown encoding names the file and the detail, and any other failure names only
    // the file.
    try {
        return (dictionaries_[directory] = std::make_unique<THunspellDictionary>(*config)).get();
    } catch (const ESpellDictionary& error) {
        if (error.What == ESpellDictionary::UnknownEncoding)
            ShowError(ResFormat(TSpellCheckerModule_SUnknownEncoding, {error.File, error.Detail}));
        else
            ShowError(ResFormat(TSpellCheckerModule_SDictionaryUnloadable, {error.File}));
        return nullptr;
    }
}

std::optional<std::u16string> TSpellCheckerModule::Check(THunspellDictionary& dictionary, TAcceleratorMarks& marks,
                                                         QWidget* parent) {
    // The session sees the text without accelerator marks, so every span offset refers to that
    // plain text.
    TSpellCheckSession session(dictionary, marks.Plain());
    std::unique_ptr<TfrmSpellCheck> dialog;
    try {
        while (const std::optional<TWordSpan> span = session.Next()) {
            // The dialog is created at the first misspelled word, so a correct text shows nothing,
            // and the same dialog is reused for the later words.
            if (!dialog) dialog = std::make_unique<TfrmSpellCheck>(parent);
            dialog->ShowWord(QString::fromStdU16String(session.Text()), static_cast<int>(span->Start),
                             static_cast<int>(span->Length), ToQStrings(session.Suggestions(*span)));
            // Closing the dialog or answering Cancel sets the module's canceled flag and ends the
            // loop. The corrections made so far are still applied below.
            if (!Questions().Execute(*dialog) || dialog->Answer() == TSpellAnswer::Cancel) {
                AddictSpellCheckCanceled();
                break;
            }
            Apply(session, *span, *dialog);
        }
    } catch (const ESpellEncoding& error) {
        ShowError(ResFormat(TSpellCheckerModule_SWordNotInEncoding,
                            {Utf8(QString::fromStdU16String(error.Word)), error.Encoding}));
        return std::nullopt;
    }
    // The corrections are replayed in order so the marks move with the text; Restore then puts
    // them into the corrected text.
    for (const TTextCorrection& correction : session.Corrections()) marks.Follow(correction);
    return marks.Restore(session.Text());
}

std::optional<QString> TSpellCheckerModule::CheckText(LangID language, bool stripAccelerators, const QString& text,
                                                      QWidget* parent) {
    const std::u16string original = text.toStdU16String();
    TAcceleratorMarks marks(original, stripAccelerators);
    THunspellDictionary* dictionary = Dictionary(language);
    if (!dictionary) return std::nullopt;
    const std::optional<std::u16string> corrected = Check(*dictionary, marks, parent);
    // Both a failed check and a result equal to the original give nothing, so callers only write
    // back text that changed.
    if (!corrected || *corrected == original) return std::nullopt;
    return QString::fromStdU16String(*corrected);
}

void TSpellCheckerModule::CheckControl(LangID language, bool stripAccelerators, QWidget& control) {
    // The control's window becomes the parent of the spell check dialog.
    if (const std::optional<QString> corrected = CheckText(language, stripAccelerators, TextOf(control), control.window()))
        SetTextOf(control, *corrected);
}

}  // namespace localizer
