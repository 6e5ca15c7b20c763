#pragma once
// Conversions between texts and numbers as the tool's routines need them.
#include <cstdint>
#include <optional>
#include <string>

namespace tolvik {

std::string Trim(const std::string& text); // blanks, tabs, CR and LF at both ends
std::string ToUpper(const std::string& text);
std::string ToLower(const std::string& text);
// The text with every occurrence of `what` removed (exact, case-sensitive).
std::string RemoveAll(std::string text, const std::string& what);

// The number a text stands for: optional blanks, an optional sign, digits
// with at most one decimal separator, an optional exponent. nullopt otherwise.
std::optional<double> ParseNumber(const std::string& text, char decimalSeparator = '.');
bool IsNumeric(const std::string& text, char decimalSeparator = '.');
// ParseNumber, or 0 when the text is not a number.
double NumberOrZero(const std::string& text, char decimalSeparator = '.');

// The whole number nearest to the value, halves to the even neighbour.
int64_t RoundHalfEven(double value);
// The largest whole number not above the value.
int64_t WholePart(double value);

// Decimal text of a value: at most 15 significant digits, no grouping, no
// trailing zeros, no exponent. No leading blank.
std::string ShortestNumberText(double value, char decimalSeparator = '.');

// Table amount: integer amount text / 10^places, written with "." and one
// leading blank for zero and positive values, "-" for negative ones. A text
// that is not a number counts as 0.
std::string TableAmount(const std::string& integerAmount, int places);
std::string TableAmountOf(double value);

// Amount text: exactly `places` digits after the separator (halves away from
// zero), no digit before it below 1 (".50"), "-" when negative, no separator for 0 places.
std::string AmountText(double value, int places, char decimalSeparator = '.');

// Plain number text: shortest form, regional separator, no leading blank.
std::string PlainNumberText(double value, char decimalSeparator);

} // namespace tolvik
