// Shortest round-trip decimals through the C library, whose printf and strtod every standard
// library has: the fewest significant digits that read back as the same double, then the shorter
// of the two ways to write them.
#include "app/observers/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The most significant digits a double ever needs to read back as itself.
constexpr int MostDigits = 17;

// The digits (no dot, no trailing zeros) and the power of ten of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits SplitScientific(const char* text) {
    Digits split;
    const char* at = text;
    for (; *at != '\0' && *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9') {
            split.digits += *at;
        }
    }
    if (*at == 'e') {
        split.exponent = std::atoi(at + 1);
    }
    while (split.digits.size() > 1 && split.digits.back() == '0') {
        split.digits.pop_back();
    }
    return split;
}

std::string Fixed(const Digits& split, double value) {
    const int count = static_cast<int>(split.digits.size());
    std::string text;
    if (split.exponent < 0) {
        text.append("0.");
        text.append(static_cast<std::size_t>(-split.exponent - 1), '0');
        text.append(split.digits);
    } else if (split.exponent + 1 >= count) {
        // A whole number is written with all its digits, as the value is exactly, not padded with
        // zeros after the shortest ones (to_chars writes 2^70 so too); the length is the same.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        text.append(whole);
    } else {
        const auto point = static_cast<std::size_t>(split.exponent + 1);
        text.append(split.digits, 0, point);
        text.push_back('.');
        text.append(split.digits, point);
    }
    return text;
}

std::string Scientific(const Digits& split) {
    std::string text(1, split.digits.front());
    if (split.digits.size() > 1) {
        text.push_back('.');
        text.append(split.digits, 1);
    }
    const int power = std::abs(split.exponent);
    text.append(split.exponent < 0 ? "e-" : "e+");
    if (power < 10) {
        text.push_back('0');
    }
    text.append(std::to_string(power));
    return text;
}

}  // namespace

std::string ShortestDecimal(double value) {
    const double magnitude = std::fabs(value);
    char text[40];
    for (int digits = 1; digits <= MostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, magnitude);
        if (std::strtod(text, nullptr) == magnitude || digits == MostDigits) {
            break;
        }
    }
    const Digits split = SplitScientific(text);
    std::string fixed = Fixed(split, value);
    std::string scientific = Scientific(split);
    const std::string sign = std::signbit(value) ? "-" : "";
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::optional<double> ReadDecimal(std::string_view text) {
    // strtod would also take blanks before the number, a plus sign, hex, "inf" and "nan".
    if (text.empty() || text.front() == '+' ||
        text.find_first_not_of("+-0123456789.eE") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string whole(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(whole.c_str(), &end);
    // Out of range is too large or too small for any double; a tiny (subnormal) one still reads.
    const bool outOfRange = errno == ERANGE && (std::isinf(value) || value == 0.0);
    if (end != whole.c_str() + whole.size() || outOfRange) {
        return std::nullopt;
    }
    return value;
}
