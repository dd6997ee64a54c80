// Decimal numbers as text, the same on every standard library the game is built with (some have
// no floating-point to_chars or from_chars): the shortest text that reads back as the same double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shortest decimal that reads back as exactly that value, in fixed or scientific form,
// whichever is shorter (fixed on a tie): "0.5", "120", "1e+06", "-2.5e-07". Finite values only.
std::string ShortestDecimal(double value);

// The whole of text read as a decimal number ("2", "-0.5", "1e3"), or empty when any of it is
// not part of one or its value is out of range.
std::optional<double> ReadDecimal(std::string_view text);
