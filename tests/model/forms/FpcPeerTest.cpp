// Free Pascal as an independent peer of the text-to-binary conversion: a tiny program calling
// Classes.ObjectTextToResource is compiled once into the build directory, converts every text form
// of the corpus, and its output is compared with ours byte for byte after normalising the
// documented differences (see NormaliseFpcDifferences).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "env/Exception.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/ObjectTextToResource.h"
#include "tests/model/forms/FormTestSupport.h"
#include "tests/support/FpcPeer.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// A binary form cut into tokens along its grammar: short strings ("S" + bytes) and values (the
// tag byte + its data), so two forms can be compared token by token.
class Tokens {
public:
    explicit Tokens(const std::string& bytes) : b_(bytes) {
        pos_ = b_.find("TPF0");
        if (pos_ == std::string::npos) throw std::runtime_error("no TPF0");
        header_ = b_.substr(0, pos_);
        pos_ += 4;
        Object();
    }
    std::string header_;
    std::vector<std::string> list;

private:
    uint8_t Peek() const { return pos_ < b_.size() ? static_cast<uint8_t>(b_[pos_]) : throw std::runtime_error("end"); }
    std::string Take(size_t n) {
        if (pos_ + n > b_.size()) throw std::runtime_error("end");
        pos_ += n;
        return b_.substr(pos_ - n, n);
    }
    uint32_t Size4() {
        const std::string s = Take(4);
        uint32_t v;
        std::memcpy(&v, s.data(), 4);
        return v;
    }
    void Str() {
        const size_t n = Peek();
        list.push_back("S" + Take(1 + n));
    }
    void Object() {
        if ((Peek() & 0xF0) == 0xF0) {
            const uint8_t flags = Peek();
            list.push_back("P" + Take(1));
            if (flags & 2) Value();
        }
        Str();
        Str();
        while (Peek() != 0) {
            Str();
            Value();
        }
        list.push_back("E" + Take(1));
        while (Peek() != 0) Object();
        list.push_back("E" + Take(1));
    }
    void Value() {
        const uint8_t tag = Peek();
        std::string token = Take(1);
        switch (tag) {
            case 1:
                list.push_back(token);
                while (Peek() != 0) Value();
                list.push_back("E" + Take(1));
                return;
            case 2: token += Take(1); break;
            case 3: token += Take(2); break;
            case 4: token += Take(4); break;
            case 5: token += Take(10); break;
            case 6: token += Take(1 + Peek()); break;
            case 7: token += Take(1 + Peek()); break;
            case 10: case 12: case 20: {
                const uint32_t n = Size4();
                token += b_.substr(pos_ - 4, 4) + Take(n);
                break;
            }
            case 18: {
                const uint32_t n = Size4();
                token += b_.substr(pos_ - 4, 4) + Take(2ull * n);
                break;
            }
            case 11:
                while (Peek() != 0) token += Take(1 + Peek());
                token += Take(1);
                break;
            case 14:
                list.push_back(token);
                while (Peek() != 0) {
                    if (Peek() >= 2 && Peek() <= 4) Value();
                    list.push_back(Take(1));  // list start
                    while (Peek() != 0) {
                        Str();
                        Value();
                    }
                    list.push_back("E" + Take(1));
                }
                list.push_back("E" + Take(1));
                return;
            case 15: token += Take(4); break;
            case 16: case 17: case 19: token += Take(8); break;
            default: break;  // 0, 8, 9, 13: no data
        }
        list.push_back(token);
    }

    const std::string& b_;
    size_t pos_ = 0;
};

// Known, justified differences between FPC 3.2.2's ObjectTextToResource and ours (the Delphi 5
// class library's). Everything else must match byte for byte:
// 1. A float with the type letter s: FPC writes it as extended (tag 5, 10 bytes); Delphi's
//    TWriter.WriteSingle writes a single (tag 15, 4 bytes). Equal when FPC's extended, rounded to
//    single, is our single.
// 2. A float with the type letter d: FPC writes it as extended too; Delphi's TWriter.WriteDate
//    writes a double (tag 17, 8 bytes). Equal when FPC's extended, rounded to double, is ours.
// 3. A float with the type letter c: FPC writes it as extended, the value as written; Delphi
//    (TWriter.WriteCurrency of the value / 10000) writes a currency (tag 16), the 64-bit integer
//    that holds the currency times 10000, which is the written value rounded.
// 4. A hexadecimal integer above $7FFFFFFF: FPC reads it as a 64-bit integer (tag 19); form
//    integers are 32-bit, and Delphi's StrToInt wraps $FFFFFFFF to -1 (tags 2 to 4).
// 5. The symbol Null: FPC writes it as an identifier (tag 7); Delphi's TWriter.WriteIdent writes
//    the tag 0 (vaNull).
// 6. A narrow string token holding bytes of 128 and above (raw ANSI text in the quoted runs, as
//    Delphi 5 text forms have it): FPC reads each byte as a Latin-1 character and writes a wide
//    string (tag 18, UTF-16); Delphi 5 keeps the bytes as an 8-bit string (tags 6 and 12), in the
//    form's code page. Equal when every UTF-16 unit of FPC's string is our byte.
bool EquivalentToken(const std::string& ours, const std::string& theirs) {
    if (ours == theirs) return true;
    if (ours.size() == 5 && ours[0] == 15 && theirs.size() == 11 && theirs[0] == 5) {
        long double extended = 0;
        std::memcpy(&extended, theirs.data() + 1, 10);
        float single;
        std::memcpy(&single, ours.data() + 1, 4);
        return static_cast<float>(extended) == single;
    }
    if (ours.size() == 9 && ours[0] == 17 && theirs.size() == 11 && theirs[0] == 5) {
        long double extended = 0;
        std::memcpy(&extended, theirs.data() + 1, 10);
        double date;
        std::memcpy(&date, ours.data() + 1, 8);
        return static_cast<double>(extended) == date;
    }
    if (ours.size() == 9 && ours[0] == 16 && theirs.size() == 11 && theirs[0] == 5) {
        long double extended = 0;
        std::memcpy(&extended, theirs.data() + 1, 10);
        int64_t currency;
        std::memcpy(&currency, ours.data() + 1, 8);
        return static_cast<int64_t>(std::nearbyint(extended)) == currency;
    }
    if (theirs.size() == 9 && theirs[0] == 19 && ours[0] >= 2 && ours[0] <= 4) {
        int64_t wide;
        std::memcpy(&wide, theirs.data() + 1, 8);
        int64_t narrow = 0;
        if (ours[0] == 2) narrow = static_cast<int8_t>(ours[1]);
        if (ours[0] == 3) { int16_t v; std::memcpy(&v, ours.data() + 1, 2); narrow = v; }
        if (ours[0] == 4) { int32_t v; std::memcpy(&v, ours.data() + 1, 4); narrow = v; }
        return wide > INT32_MAX && wide <= UINT32_MAX && static_cast<int32_t>(static_cast<uint32_t>(wide)) == narrow;
    }
    if (ours == std::string(1, '\0') && SameText(theirs, std::string("\x07\x04Null", 6))) return true;
    if ((ours[0] == 6 || ours[0] == 12) && theirs[0] == 18) {
        const std::string text = ours.substr(ours[0] == 6 ? 2 : 5);
        const std::string units = theirs.substr(5);
        if (units.size() != 2 * text.size()) return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (units[2 * i] != text[i] || units[2 * i + 1] != 0) return false;
        return true;
    }
    return false;
}

}  // namespace

TEST(FpcPeerTest, CorpusTextFormsConvertLikeFreePascal) {
    std::string why;
    const std::string peer = testing::FpcPeerProgram(LOCALIZER_SOURCE_DIR, LOCALIZER_BINARY_DIR, &why);
    if (peer.empty()) GTEST_SKIP() << why << ": the peer comparison is skipped";
    const std::vector<std::string> forms = testing::CorpusForms();
    if (forms.empty()) GTEST_SKIP() << "corpus not found";
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    std::ofstream list(dir.File("list.txt"));
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> inputs = forms;
    // Every kind of value FPC's reader accepts (it has no collection item indexes: "item [n]").
    inputs.push_back(LOCALIZER_TEST_DATA "/AllValues.dfm");
    inputs.push_back(LOCALIZER_TEST_DATA "/JoinedStrings.dfm");
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string text = testing::ReadFile(inputs[i]);
        if (text.compare(0, 3, "\xFF\x0A\x00", 3) == 0) continue;
        const std::string out = dir.File("fpc" + std::to_string(i) + ".res");
        list << inputs[i] << "\n" << out << "\n";
        pairs.emplace_back(inputs[i], out);
    }
    list.close();
    std::string log;
    ASSERT_EQ(testing::RunCommand(testing::ShellQuote(peer) + " " + testing::ShellQuote(dir.File("list.txt")) + " 2>&1", &log), 0)
        << log;
    size_t compared = 0, identical = 0;
    for (const auto& [form, out] : pairs) {
        SCOPED_TRACE(form);
        std::string ours;
        TStringStream input(testing::ReadFile(form));
        try {
            ObjectTextToResource(input, ours);
        } catch (const Exception& e) {
            ADD_FAILURE() << "ours failed: " << e.Message();
            continue;
        }
        const std::string theirs = testing::ReadFile(out);
        if (theirs.empty()) {
            ADD_FAILURE() << "FPC failed: " << log;
            continue;
        }
        if (ours == theirs) {
            ++identical;
            ++compared;
            continue;
        }
        // The header's size differs whenever the form does; compare the header without it.
        const Tokens a(ours), b(theirs);
        EXPECT_EQ(a.header_.substr(0, a.header_.size() - 4), b.header_.substr(0, b.header_.size() - 4));
        bool same = a.list.size() == b.list.size();
        for (size_t i = 0; same && i < a.list.size(); ++i) {
            if (EquivalentToken(a.list[i], b.list[i])) continue;
            same = false;
            auto hex = [](const std::string& s) {
                std::string h;
                char c[4];
                for (size_t k = 0; k < s.size() && k < 24; ++k) std::snprintf(c, sizeof c, "%02X ", static_cast<unsigned char>(s[k])), h += c;
                return h;
            };
            ADD_FAILURE() << "token " << i << " differs\n ours:   " << hex(a.list[i]) << "\n theirs: " << hex(b.list[i]);
        }
        if (same) ++compared;
    }
    EXPECT_EQ(compared, pairs.size());
    EXPECT_GT(identical, pairs.size() / 2);  // most forms need no normalising at all
}

}  // namespace localizer
