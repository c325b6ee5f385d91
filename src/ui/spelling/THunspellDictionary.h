#pragma once
// A Hunspell dictionary pair with the user's word list, checked and queried in UTF-16; words are
// converted to and from the encoding the dictionary declares (its SET line).
#include <memory>
#include <string>
#include <vector>

#include "env/Exception.h"

class Hunspell;
struct UConverter;

namespace localizer {

struct TSpellConfig;

// Why a dictionary cannot be used; Detail names the file or the encoding.
struct ESpellDictionary {
    enum Kind { Unloadable, UnknownEncoding } What;
    std::string File, Detail;
};
// A word the dictionary's encoding cannot hold.
struct ESpellEncoding {
    std::u16string Word;
    std::string Encoding;
};

class THunspellDictionary {
public:
    // Throws ESpellDictionary.
    explicit THunspellDictionary(const TSpellConfig& config);
    ~THunspellDictionary();
    THunspellDictionary(const THunspellDictionary&) = delete;
    THunspellDictionary& operator=(const THunspellDictionary&) = delete;

    const std::string& Encoding() const { return encoding_; }
    // Throw ESpellEncoding for a word the encoding cannot hold.
    bool Check(const std::u16string& word);
    std::vector<std::u16string> Suggest(const std::u16string& word, size_t maxSuggestions = 50);
    // Accepts the word from now on and appends it to the user dictionary.
    void Add(const std::u16string& word);

private:
    std::string Encode(const std::u16string& word);
    std::u16string Decode(const std::string& bytes);
    // Rewrites the user dictionary with the word added; a failure is shown as a warning.
    void AppendToUserDictionary(const std::string& utf8Word);
    std::unique_ptr<Hunspell> hunspell_;
    UConverter* converter_ = nullptr;
    std::string encoding_;
    std::string userDictionary_;
};

}  // namespace localizer
