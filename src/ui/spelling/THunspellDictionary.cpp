/*
 * Wraps Hunspell for UTF-16 callers. Each word is encoded into the dictionary's declared encoding
 * with an ICU converter before a check, suggestion or addition, and suggestions are decoded back.
 * The constructor validates the files, opens the converter and loads the user's word list. Add
 * also writes a new word to that list in UTF-8.
 */
#include "ui/spelling/THunspellDictionary.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <hunspell/hunspell.hxx>

#include "env/AtomicFile.h"
#include "env/UserNotices.h"
#include "ui/spelling/TSpellConfig.h"

namespace localizer {
namespace {

// A .dic file starts with its approximate word count.
bool LooksLikeDictionary(const std::string& dic) {
    std::ifstream file(dic);
    std::string first;
    if (!file || !std::getline(file, first)) return false;
    // A UTF-8 byte order mark is dropped first. The line must then start with a digit and hold
    // only digits, blanks, CR and "/", so "12345" passes.
    if (first.size() >= 3 && first.compare(0, 3, "\xEF\xBB\xBF") == 0) first.erase(0, 3);
    return !first.empty() && first.find_first_not_of("0123456789 \t\r/") == std::string::npos &&
           std::isdigit(static_cast<unsigned char>(first.front()));
}

bool Readable(const std::string& path) { return std::ifstream(path).good(); }

// Hunspell's names ("microsoft-cp1251", "ISO8859-1", "TIS620-2533") as ICU knows them.
std::string IcuName(std::string name) {
    // Makes only two renamings: "microsoft-cp1251" becomes "cp1251"; other names pass unchanged.
    if (name.starts_with("microsoft-")) name = name.substr(10);
    if (name == "TIS620-2533") name = "TIS-620";
    return name;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* utf8 = ucnv_open("UTF-8", &status);
    // Each UTF-8 byte gives at most one UTF-16 unit, so size + 1 units are enough; a conversion
    // error yields an empty string.
    std::u16string result(text.size() + 1, u'\0');
    const int32_t length = ucnv_toUChars(utf8, reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()),
                                         text.data(), static_cast<int32_t>(text.size()), &status);
    ucnv_close(utf8);
    result.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return result;
}

}  // namespace

THunspellDictionary::THunspellDictionary(const TSpellConfig& config) : userDictionary_(config.UserDictionary) {
    // Both files are checked before Hunspell is built, so that either failure is reported as
    // ESpellDictionary naming that file.
    if (!Readable(config.Affix)) throw ESpellDictionary{ESpellDictionary::Unloadable, config.Affix, {}};
    if (!LooksLikeDictionary(config.Dictionary)) throw ESpellDictionary{ESpellDictionary::Unloadable, config.Dictionary, {}};
    hunspell_ = std::make_unique<Hunspell>(config.Affix.c_str(), config.Dictionary.c_str());
    encoding_ = hunspell_->get_dict_encoding();
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(IcuName(encoding_).c_str(), &status);
    if (U_FAILURE(status) || !converter_) {
        converter_ = nullptr;
        throw ESpellDictionary{ESpellDictionary::UnknownEncoding, config.Affix, encoding_};
    }
    // STOP makes a character the encoding lacks into an error, which Encode turns into
    // ESpellEncoding; SUBSTITUTE replaces undecodable bytes instead of failing Decode.
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    std::ifstream words(userDictionary_);
    // A missing user dictionary reads as no lines. Each non-empty line is taken as UTF-8, and a
    // word the dictionary's encoding cannot hold throws ESpellEncoding from here.
    for (std::string word; std::getline(words, word);)
        if (!word.empty()) hunspell_->add(Encode(Utf8ToUtf16(word)));
}

THunspellDictionary::~THunspellDictionary() {
    if (converter_) ucnv_close(converter_);
}

std::string THunspellDictionary::Encode(const std::u16string& word) {
    UErrorCode status = U_ZERO_ERROR;
    std::string bytes(word.size() * 4 + 4, '\0');
    // The reset clears any converter state left by an earlier call.
    ucnv_resetFromUnicode(converter_);
    const int32_t length = ucnv_fromUChars(converter_, bytes.data(), static_cast<int32_t>(bytes.size()),
                                           reinterpret_cast<const UChar*>(word.data()), static_cast<int32_t>(word.size()), &status);
    if (U_FAILURE(status)) throw ESpellEncoding{word, encoding_};
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::u16string THunspellDictionary::Decode(const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string word(bytes.size() + 1, u'\0');
    ucnv_resetToUnicode(converter_);
    const int32_t length = ucnv_toUChars(converter_, reinterpret_cast<UChar*>(word.data()), static_cast<int32_t>(word.size()),
                                         bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    word.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return word;
}

bool THunspellDictionary::Check(const std::u16string& word) { return hunspell_->spell(Encode(word)); }

std::vector<std::u16string> THunspellDictionary::Suggest(const std::u16string& word, size_t maxSuggestions) {
    std::vector<std::u16string> suggestions;
    for (const std::string& bytes : hunspell_->suggest(Encode(word))) {
        // Keeps Hunspell's order and cuts the list at maxSuggestions.
        if (suggestions.size() >= maxSuggestions) break;
        suggestions.push_back(Decode(bytes));
    }
    return suggestions;
}

void THunspellDictionary::Add(const std::u16string& word) {
    hunspell_->add(Encode(word));
    // The word is accepted for this session first. The file is written only when a user dictionary
    // is named, and a word whose UTF-8 conversion fails is not written.
    if (userDictionary_.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* utf8 = ucnv_open("UTF-8", &status);
    std::string bytes(word.size() * 4 + 4, '\0');
    const int32_t length = ucnv_fromUChars(utf8, bytes.data(), static_cast<int32_t>(bytes.size()),
                                           reinterpret_cast<const UChar*>(word.data()), static_cast<int32_t>(word.size()), &status);
    ucnv_close(utf8);
    if (U_SUCCESS(status)) AppendToUserDictionary(bytes.substr(0, static_cast<size_t>(length)));
}

void THunspellDictionary::AppendToUserDictionary(const std::string& utf8Word) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(userDictionary_).parent_path(), ignored);
    std::ostringstream words;
    // Reads the whole file (an unopened file reads as empty), ends it with a newline so the word
    // gets its own line, and writes it back whole. A failed create_directories is ignored.
    words << std::ifstream(userDictionary_, std::ios::binary).rdbuf();
    std::string text = std::move(words).str();
    if (!text.empty() && text.back() != '\n') text += '\n';
    try {
        WriteFileAtomically(userDictionary_, text + utf8Word + '\n');
    } catch (const EFileError& error) {
        ShowWarning(error.Message());  // the word stays accepted for this session
    }
}

}  // namespace localizer
