/*
 * Makes random GUID text and short unique identifiers built from it. A GUID is 16 random bytes,
 * marked as version 4 and formatted in braces. A unique ID reuses one GUID base with a counter for
 * 255 calls, and takes a new base when the counter runs out or the process ID changes after a
 * fork.
 */
#include "env/UniqueId.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>

#include "env/CharSet.h"

namespace localizer {
namespace {

// Random bytes from the kernel's urandom source.
void FillRandom(uint8_t* bytes, size_t count) {
    // getrandom can return fewer bytes than asked, so it is called until the buffer is full or it
    // fails.
    size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(bytes + done, count - done, 0);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    if (done < count) {
        // If the kernel source fails, the remaining bytes come from std::random_device.
        std::random_device device;
        for (; done < count; ++done) bytes[done] = static_cast<uint8_t>(device());
    }
}

// The braces are left out of this set, so filtering GUID text removes them.
constexpr CharSet kIdChars = CharSet{'-'} | CharSet::Range('0', '9') | CharSet::Range('A', 'F') | CharSet::Range('a', 'f');

struct UniqueIdState {
    std::string base;
    unsigned counter = 0;
    pid_t process = 0;  // a forked child takes a base of its own
};

}  // namespace

std::string NewGuidText() {
    uint8_t g[16];
    FillRandom(g, sizeof g);
    g[6] = static_cast<uint8_t>((g[6] & 0x0F) | 0x40);  // version 4
    g[8] = static_cast<uint8_t>((g[8] & 0x3F) | 0x80);  // RFC 4122 variant
    char text[40];
    // The text is 38 characters plus the terminator, which fits in the 40-byte buffer.
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g[0],
                  g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9], g[10], g[11], g[12], g[13], g[14], g[15]);
    return text;
}

std::string NewUniqueID() {
    static UniqueIdState state;
    // A base is made on the first call, after 255 identifiers, or when the process ID differs from
    // the one the base was made in.
    if (state.base.empty() || state.counter >= 255 || state.process != ::getpid()) {
        state.base.clear();
        // Filtering "{A1B2...}" leaves the 36-character form without braces.
        for (char c : NewGuidText())
            if (kIdChars.Contains(static_cast<unsigned char>(c))) state.base += c;
        state.counter = 0;
        state.process = ::getpid();
    }
    ++state.counter;
    char suffix[4];
    // The counter runs from 1 to 255 and prints as two hex digits, "01" to "FF", so the base
    // followed by "-FF" is the last identifier from a base.
    std::snprintf(suffix, sizeof suffix, "%02X", state.counter);
    return state.base + "-" + suffix;
}

}  // namespace localizer
