/*
 * Decides whether a stored-form source may query the trigram index, by counting the characters of
 * its decoded text and looking for a letter or digit among them.
 */
#include "memory/TMemoryQueries.h"

#include "env/Escapes.h"

namespace localizer {

bool IsTrigramProbe(const std::string& source) {
    size_t characters = 0;
    bool letterOrDigit = false;
    for (char c : DecodeDbLiteral(source)) {
        // Accelerator marks are skipped, so a decoded "&Ok" counts as two characters and is
        // refused.
        if (c == '&') continue;
        const auto byte = static_cast<unsigned char>(c);
        ++characters;
        // OR-ing with 0x20 folds ASCII capitals to lower case, and any byte of 0x80 or above
        // counts as a letter.
        if (byte >= 0x80 || (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'))
            letterOrDigit = true;
    }
    return characters >= 3 && letterOrDigit;
}

}  // namespace localizer
