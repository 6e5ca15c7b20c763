/*
 * Reads box texts as plain decimal numbers, rounds sums half-to-even on the exact stored double,
 * and builds the three running-total label texts that put a currency before a number.
 */
#include "confirm/MultiPaymentNumbers.h"

#include "common/TextNumbers.h"

#include <algorithm>
#include <cmath>

namespace tolvik {

std::optional<double> ReadPaymentNumber(const std::string& text, char decimalSeparator)
{
    // Any e or E is refused here, before ParseNumber sees the text, so an exponent form such as
    // 1e3 never counts as a number, whatever ParseNumber accepts.
    if (text.find_first_of("eE") != std::string::npos)
        return std::nullopt;
    return ParseNumber(text, decimalSeparator);
}

bool IsPaymentNumeric(const std::string& text, char decimalSeparator)
{
    return ReadPaymentNumber(text, decimalSeparator).has_value();
}

double PaymentNumberOrZero(const std::string& text, char decimalSeparator)
{
    return ReadPaymentNumber(text, decimalSeparator).value_or(0.0);
}

double RoundToDecimals(double value, int decimals)
{
    // Non-finite values and places outside 0 to 4 come back untouched; within that range the scale
    // is an exact power of ten.
    if (!std::isfinite(value) || decimals < 0 || decimals > 4)
        return value;
    const double scale = std::pow(10.0, decimals);
    // value * scale == scaled + error exactly; the error decides what a
    // rounded product cannot: which side of the half the value lies.
    const double scaled = value * scale;
    const double error = std::fma(value, scale, -scaled);
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    double units = floor;
    // Example: 0.125 at two places gives scaled 12.5, error 0 and fraction exactly 0.5; floor 12
    // is even, so units stay 12 and the result is 0.12. For -0.125 the floor is -13, which is odd,
    // so units become -12.
    if (fraction > 0.5)
        units = floor + 1;
    else if (fraction == 0.5) {
        if (error > 0)
            units = floor + 1;
        else if (error == 0 && std::fmod(floor, 2.0) != 0)
            units = floor + 1;
    }
    return units / scale;
}

double RoundToHundredths(double value)
{
    return RoundToDecimals(value, 2);
}

int AmountDecimals(int32_t currencyPlaces)
{
    // Example: 0 or 2 places give 2, 3 gives 3, 6 gives 4.
    return std::clamp(static_cast<int>(currencyPlaces), 2, 4);
}

double CollectedAmount(const std::array<std::string, 3>& slotAmounts, int32_t currencyPlaces, char decimalSeparator)
{
    const double sum = (PaymentNumberOrZero(slotAmounts[0], decimalSeparator)
                        + PaymentNumberOrZero(slotAmounts[1], decimalSeparator))
                       + PaymentNumberOrZero(slotAmounts[2], decimalSeparator);
    return RoundToDecimals(sum, AmountDecimals(currencyPlaces));
}

std::string TotalLabelText(const std::string& currency, const std::string& totalToBeCollected)
{
    return "Total to be collected   :  " + currency + " " + totalToBeCollected;
}

std::string CollectedLabelText(const std::string& currency, double collected, char decimalSeparator)
{
    return "Amount Collected        :  " + currency + " " + PlainNumberText(collected, decimalSeparator);
}

// CheckPaymentSlots compares the trimmed shown label with this text for 0, so its spacing and
// currency must match exactly.
std::string DifferenceLabelText(const std::string& currency, double difference, char decimalSeparator)
{
    return "Difference Remaining  :  " + currency + " " + PlainNumberText(difference, decimalSeparator);
}

} // namespace tolvik
