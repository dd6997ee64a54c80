// Decimals as text: the same text as the standard library's shortest to_chars wherever it has one
// (so that dumps read the same from every build), and read back as from_chars reads them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/observers/DecimalText.h"

namespace {

// The tests hold ShortestDecimal and ReadDecimal against the standard library's to_chars and
// from_chars, first on chosen edge cases and then on many generated doubles, and finally pass
// one's output through the other. This helper supplies the reference text, or an empty string if
// the conversion fails. The generators have fixed seeds, so a failure can be repeated.
std::string ToChars(double value) {
    char digits[64];
    auto [end, fault] = std::to_chars(digits, digits + sizeof digits, value);
    return fault == std::errc() ? std::string(digits, end) : "";
}

// Doubles of every kind, from random bits: whole numbers, tiny and huge ones, subnormals.
std::vector<double> RandomFiniteDoubles(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::vector<double> values;
    while (static_cast<int>(values.size()) < count) {
        // Random bits spread the values over all exponents, where an even spread over a range
        // would hardly ever give a tiny one.
        const std::uint64_t bits = random();
        double value = 0.0;
        // Copying the bytes reads the bits as a double without breaking the aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaNs are dropped and drawn again, so the result still has the full count.
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

TEST(ShortestDecimal, WritesWhatToCharsWritesForTheEdgeCases) {
    // Several values sit where to_chars changes notation. It takes the shorter form and prefers
    // the plain one on a tie: 1e6 becomes 1e+06, but 1.2e6 becomes 1200000, as 1.2e+06 is just as
    // long. The sign of -0.0 is kept, and 5e-324 is the smallest subnormal.
    const std::vector<double> values{0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     0.5,
                                     0.1,
                                     0.3,
                                     1.0 / 3,
                                     2.0 / 3,
                                     100.0,
                                     1e6,
                                     1.2e6,
                                     1234567,
                                     1e15,
                                     1e16,
                                     1e21,
                                     1e22,
                                     1e-5,
                                     1e-4,
                                     1.5e-7,
                                     123.456,
                                     1e300,
                                     5e-324,
                                     1e-310,
                                     12e4,
                                     9.5,
                                     0.000123,
                                     98765.4321,
                                     std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::epsilon()};
    for (double value : values) {
        EXPECT_EQ(ShortestDecimal(value), ToChars(value)) << "for " << value;
    }
}

TEST(ShortestDecimal, WritesWhatToCharsWritesForManyRandomDoubles) {
    for (double value : RandomFiniteDoubles(20261225, 20000)) {
        // The assertion ends the test at the first mismatch, so a broken conversion does not
        // report thousands of lines.
        ASSERT_EQ(ShortestDecimal(value), ToChars(value)) << "for " << value;
    }
    std::mt19937_64 random(1);
    // The values a game dumps: positions, seconds and angles of a few digits.
    std::uniform_real_distribution<double> small(-1000.0, 1000.0);
    for (int i = 0; i < 20000; ++i) {
        // Rounding to thousandths gives short texts, such as 12.346 from 12.3456.
        const double value = std::round(small(random) * 1000.0) / 1000.0;
        ASSERT_EQ(ShortestDecimal(value), ToChars(value)) << "for " << value;
        // A float widened to a double usually needs many more digits: 0.1f reads
        // 0.10000000149011612.
        const auto single = static_cast<double>(static_cast<float>(small(random)));
        ASSERT_EQ(ShortestDecimal(single), ToChars(single)) << "for " << single;
    }
}

// A text and whether the whole of it is to be read as a decimal.
struct Reading {
    const char* text;
    bool read;
};

TEST(ReadDecimal, ReadsWhatFromCharsReadsWhole) {
    // A digit is needed on at least one side of the point, a leading plus or any space is refused,
    // and 1e999 is refused as out of range.
    const std::vector<Reading> cases{
        {"2", true},     {"-0.5", true},   {".5", true},    {"5.", true},  {"1e3", true},
        {"1E-3", true},  {"0", true},      {"", false},     {"+2", false}, {" 2", false},
        {"2 ", false},   {"1e", false},    {"e3", false},   {"-", false},  {".", false},
        {"0x10", false}, {"1.2.3", false}, {"1e999", false}};
    for (const Reading& reading : cases) {
        const std::string text = reading.text;
        double expected = 0.0;
        auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars is content with a valid beginning: it reads 1 from "1e" and 0 from "0x10".
        // Only an end at the last character means the whole text was a number.
        const bool whole = fault == std::errc() && end == text.data() + text.size();
        // The table is checked against the library first, so a wrong entry is not mistaken for a
        // fault in ReadDecimal.
        ASSERT_EQ(whole, reading.read) << "from_chars on \"" << text << "\"";
        const std::optional<double> value = ReadDecimal(text);
        ASSERT_EQ(value.has_value(), reading.read) << "on \"" << text << "\"";
        if (value) {
            EXPECT_EQ(*value, expected) << "on \"" << text << "\"";
        }
    }
}

TEST(ReadDecimal, RefusesSpelledValuesThatNoDumpOrScriptHas) {
    // from_chars accepts these spellings, so they cannot stand in the table above, which requires
    // both readers to agree.
    for (const char* text : {"inf", "-inf", "nan", "infinity"}) {
        EXPECT_FALSE(ReadDecimal(text)) << text;
    }
}

TEST(ReadDecimal, ReadsBackEveryShortestDecimalExactly) {
    for (double value : RandomFiniteDoubles(7, 5000)) {
        const std::optional<double> read = ReadDecimal(ShortestDecimal(value));
        ASSERT_TRUE(read);
        // The bits are compared because == would take 0.0 and -0.0 for the same value.
        ASSERT_EQ(std::memcmp(&*read, &value, sizeof value), 0) << ShortestDecimal(value);
    }
}

}  // namespace
