/*
 * Converts between text and numbers for the tool's routines: trimming and case changes, a strict
 * number parser that takes a chosen decimal separator, rounding to whole numbers, and writers of
 * number text in three forms. ParseNumber rewrites its input into the '.' form strtod reads, and
 * IsNumeric and NumberOrZero are thin wrappers over it. Table amounts and plain text build on
 * ShortestNumberText, while AmountText does its own rounding to fixed places; none of the writers
 * uses grouping or an exponent.
 */
#include "common/TextNumbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tolvik {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    // Empty or blank-only text returns early, so when last is computed it always lies at or after
    // first.
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string ToUpper(const std::string& text)
{
    std::string out = text;
    // The cast to unsigned char keeps bytes above 127 out of the negative range that toupper and
    // tolower must not receive.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string ToLower(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string RemoveAll(std::string text, const std::string& what)
{
    // An empty `what` would be found at every position with nothing erased, and the loop below
    // would never end.
    if (what.empty())
        return text;
    // Each search restarts where the last match was cut out, so the text before it is not scanned
    // again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

std::optional<double> ParseNumber(const std::string& text, char decimalSeparator)
{
    std::string t = Trim(text);
    if (t.empty())
        return std::nullopt;
    // normal is the input rewritten for strtod as sign, digits, '.' for the regional separator,
    // then any exponent; for example ' -12,5e3 ' with ',' becomes '-12.5e3', read as -12500.
    std::string normal;
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        normal += t[i++];
    bool digits = false, separator = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            normal += c;
            digits = true;
        } else if (c == decimalSeparator && !separator) {
            normal += '.';
            separator = true;
        } else {
            break;
        }
    }
    // A sign or separator with no digit, such as '-' or '.', is no number, while '5.' and '.5'
    // are.
    if (!digits)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exponent += t[j++];
        size_t start = j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
            exponent += t[j++];
        // An 'e' with no exponent digits, as in '3e' or '3e+', refuses the whole text.
        if (j == start)
            return std::nullopt;
        normal += exponent;
        i = j;
    }
    if (i != t.size())
        return std::nullopt;
    double value = std::strtod(normal.c_str(), nullptr);
    // strtod gives infinity for out-of-range text such as '1e999', which is refused rather than
    // returned.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsNumeric(const std::string& text, char decimalSeparator)
{
    return ParseNumber(text, decimalSeparator).has_value();
}

double NumberOrZero(const std::string& text, char decimalSeparator)
{
    return ParseNumber(text, decimalSeparator).value_or(0.0);
}

int64_t RoundHalfEven(double value)
{
    // Infinity and NaN map to 0.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int64_t>(std::nearbyint(value)); // default rounding mode: to nearest, ties to even
}

int64_t WholePart(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int64_t>(std::floor(value));
}

std::string ShortestNumberText(double value, char decimalSeparator)
{
    if (!std::isfinite(value) || value == 0)
        return "0";
    char buffer[64];
    // The %.14e form gives one digit, the point, 14 more digits and the exponent; for example
    // 0.00125 prints as 1.25000000000000e-03.
    std::snprintf(buffer, sizeof buffer, "%.14e", value); // 15 significant digits
    std::string s(buffer);
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t k = 0; k < e; ++k)
        if (std::isdigit(static_cast<unsigned char>(s[k])))
            digits += s[k];
    // Trailing zeros of the mantissa are dropped, but at least one digit stays.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    int pointAfter = exponent + 1; // digits before the separator
    // There are three layouts, by where the separator falls. 0.00125 has exponent -3 and
    // pointAfter -2, giving '0.', two zeros, then 125. 1500 has digits 15 and pointAfter 4, padded
    // to 1500. 12.5 has digits 125 split after the second digit.
    if (pointAfter <= 0) {
        out = "0";
        out += decimalSeparator;
        out += std::string(static_cast<size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<size_t>(pointAfter) >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(pointAfter) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(pointAfter)) + decimalSeparator
              + digits.substr(static_cast<size_t>(pointAfter));
    }
    return negative ? "-" + out : out;
}

std::string TableAmountOf(double value)
{
    std::string text = ShortestNumberText(value, '.');
    return text[0] == '-' ? text : " " + text;
}

std::string TableAmount(const std::string& integerAmount, int places)
{
    double amount = NumberOrZero(integerAmount);
    // For example '12345' with 2 places becomes 123.45 and then ' 123.45'; the amount text is
    // always read with '.', whatever the workstation uses.
    return TableAmountOf(amount / std::pow(10.0, places));
}

std::string AmountText(double value, int places, char decimalSeparator)
{
    if (places < 0)
        places = 0;
    double scale = std::pow(10.0, places);
    // Round half away from zero on the scaled value; the small nudge keeps
    // values such as 0.125 (stored a hair below) rounding as written.
    double scaled = std::round(value * scale * (1 + 1e-15));
    // Rounding -0.004 to 2 places gives -0.0, which is not below 0, so the text is '.00' with no
    // minus.
    bool negative = scaled < 0;
    double magnitude = std::fabs(scaled);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    std::string digits(buffer);
    std::string out;
    if (places == 0) {
        out = digits;
    } else {
        // Below one unit the digits are zero-padded to exactly `places`, which leaves the whole
        // part empty: 0.5 with 2 places gives digits 50 and the text '.50'.
        if (digits.size() <= static_cast<size_t>(places))
            digits = std::string(static_cast<size_t>(places) - digits.size(), '0') + digits;
        std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(places));
        if (whole == "0")
            whole.clear();
        out = whole + decimalSeparator + digits.substr(digits.size() - static_cast<size_t>(places));
    }
    return negative ? "-" + out : out;
}

std::string PlainNumberText(double value, char decimalSeparator)
{
    return ShortestNumberText(value, decimalSeparator);
}

} // namespace tolvik
