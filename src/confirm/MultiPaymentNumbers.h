#pragma once
// Numbers of the multi-payment screens: what counts as a number in a box, the
// rounding of the collected amount, and the three running-total labels.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvik {

// The value of a box's text when it is a plain decimal number: optional
// blanks, an optional sign, digits with at most one decimal separator (the
// regional one). No exponent, no grouping. nullopt otherwise.
std::optional<double> ReadPaymentNumber(const std::string& text, char decimalSeparator);
bool IsPaymentNumeric(const std::string& text, char decimalSeparator);
// ReadPaymentNumber, or 0 for a text that is not a number.
double PaymentNumberOrZero(const std::string& text, char decimalSeparator);

// The value rounded to the nearest hundredth, an exact tie to the even
// hundredth; decided on the value the double really holds (0.125 gives 0.12).
double RoundToHundredths(double value);
// The same to `decimals` places, 0 to 4; other places leave the value as it is.
double RoundToDecimals(double value, int decimals);

// The places amounts of the screen are rounded to: two, or the currency's own
// when it has more (three for KWD, BHD, OMR), so that its totals can balance.
int AmountDecimals(int32_t currencyPlaces);

// (slot 1 + slot 2) + slot 3, each read as a number, rounded to AmountDecimals places.
double CollectedAmount(const std::array<std::string, 3>& slotAmounts, int32_t currencyPlaces, char decimalSeparator);

// "Total to be collected   :  " C " " total (the text as it stands).
std::string TotalLabelText(const std::string& currency, const std::string& totalToBeCollected);
// "Amount Collected        :  " C " " plain text of the collected amount.
std::string CollectedLabelText(const std::string& currency, double collected, char decimalSeparator);
// "Difference Remaining  :  " C " " plain text of the difference.
std::string DifferenceLabelText(const std::string& currency, double difference, char decimalSeparator);

} // namespace tolvik
