#pragma once
// Deterministic hostile-input generation: a fixed-seed generator and the
// mutations the robustness tests apply to well-formed inputs.
#include "tests/sim/SimTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tolvik::test {

// The structured-data requests, shared with the simulated host's own tests.
using sim::test::FareDisplayRequest;
using sim::test::kCurrentPnrRequest;
using sim::test::kFareListRequest;

// std::mt19937 gives the same sequence everywhere; distributions are avoided
// because their results differ between standard libraries.
class Rng {
public:
    explicit Rng(uint32_t seed) : m_engine(seed) {}
    size_t Below(size_t n) { return n == 0 ? 0 : m_engine() % n; }
    bool OneIn(size_t n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[Below(items.size())];
    }

private:
    std::mt19937 m_engine;
};

// Texts that have broken readers and parsers before: empty, not a number,
// negative, huge, fractional, markup.
inline const std::vector<std::string>& HostileTexts()
{
    static const std::vector<std::string> texts = {"",
                                                   " ",
                                                   "abc",
                                                   "-1",
                                                   "0",
                                                   "1e308",
                                                   "-1e308",
                                                   "99999999999999999999",
                                                   "2.5",
                                                   "-2.5",
                                                   "32768",
                                                   "-32769",
                                                   "2147483648",
                                                   "4294967296",
                                                   "9223372036854775808",
                                                   "NaN",
                                                   "inf",
                                                   "0x10",
                                                   "1,5",
                                                   "\t7 ",
                                                   ".",
                                                   "-",
                                                   "&lt;x&gt;",
                                                   "\xC3\xA9\xC3\xA9",
                                                   "\xFF\xFE",
                                                   std::string(300, '9'),
                                                   std::string(1000, 'A')};
    return texts;
}

inline char RandomChar(Rng& rng)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/*:.-@+=#;[] <>&\"'\t";
    switch (rng.Below(8)) {
    case 0:
        return static_cast<char>(rng.Below(256));
    default:
        return alphabet[rng.Below(alphabet.size())];
    }
}

// One to four character-level changes: delete, duplicate, replace, insert a
// hostile text, cut short, or repeat a slice.
inline std::string MutateText(std::string text, Rng& rng)
{
    const size_t changes = 1 + rng.Below(4);
    for (size_t n = 0; n < changes; ++n) {
        const size_t at = rng.Below(text.size() + 1);
        switch (rng.Below(6)) {
        case 0:
            if (at < text.size())
                text.erase(at, 1 + rng.Below(3));
            break;
        case 1:
            if (at < text.size())
                text.insert(at, 1 + rng.Below(3), text[at]);
            break;
        case 2:
            if (at < text.size())
                text[at] = RandomChar(rng);
            else
                text += RandomChar(rng);
            break;
        case 3:
            text.insert(at, rng.Pick(HostileTexts()));
            break;
        case 4:
            text.resize(at);
            break;
        default: {
            const size_t length = rng.Below(text.size() - at + 1);
            const std::string slice = text.substr(at, length);
            for (size_t r = 1 + rng.Below(3); r > 0; --r)
                text.insert(at, slice);
            break;
        }
        }
    }
    return text;
}

// The input as printable text for a failure message, shortened when long.
inline std::string Show(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < 3000; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > 3000)
        out += "...(" + std::to_string(text.size()) + " bytes)";
    return out + "\"";
}

// Runs `call`; an exception that escapes fails the test naming the input.
template <class Call>
void ExpectNoEscape(Call&& call, const std::string& what, const std::string& input)
{
    try {
        call();
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << " let " << typeid(e).name() << " escape (" << e.what() << ") on input " << Show(input);
    } catch (...) {
        ADD_FAILURE() << what << " let a non-standard exception escape on input " << Show(input);
    }
}

} // namespace tolvik::test
