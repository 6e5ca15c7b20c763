/*
 * Checks a multiple receivable entry against its grammar and splits it into a total, a currency
 * and its payments, all kept as the text written. ParseReceivable strips the fixed head and reads
 * the total and currency up to the first " /F;". It then cuts the rest at each " /F;" and hands
 * each piece to ParsePayment, which checks the form with IsFormOfPayment and the amount with
 * IsAmount. A single failing piece makes the whole entry nullopt.
 */
#include "sim/ReceivableEntry.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tolvik::sim {

namespace {

constexpr std::string_view kHead = "*MR TOTAL AMOUNT RECEIVABLE ";
constexpr std::string_view kPaymentLead = " /F;";
constexpr size_t kMaxIntegerDigits = 12;
constexpr size_t kMaxDecimals = 4;

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsAmount(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    const size_t separator = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction = separator == std::string_view::npos ? std::string_view()
                                                                          : text.substr(separator + 1);
    // AllDigits holds on an empty part, so ".50" passes with an empty whole; the two checks below
    // reject "12." (separator but no fraction) and "-" (no digits at all).
    if (!AllDigits(whole) || !AllDigits(fraction) || whole.size() > kMaxIntegerDigits || fraction.size() > kMaxDecimals)
        return false;
    if (separator != std::string_view::npos && fraction.empty())
        return false;
    return !whole.empty() || !fraction.empty();
}

bool IsCurrency(std::string_view text)
{
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Cash and cheque stand alone; invoice agent, non-refundable and
// miscellaneous carry the agent's free text (possibly none); a card form
// carries the card details.
bool IsFormOfPayment(std::string_view form)
{
    if (form == "S" || form == "CK")
        return true;
    for (std::string_view withText : {"INVAGT", "NONREF", "MS"})
        if (form.starts_with(withText))
            return true;
    for (std::string_view card : {"F", "CC"})
        if (form.starts_with(card) && form.size() > card.size())
            return true;
    return false;
}

std::optional<ReceivablePayment> ParsePayment(std::string_view piece)
{
    // Splits at the last '$', so card details in the form may themselves hold a '$'; "S$1000"
    // gives form "S" and amount "1000".
    const size_t dollar = piece.rfind('$');
    if (dollar == std::string_view::npos)
        return std::nullopt;
    ReceivablePayment payment{std::string(piece.substr(0, dollar)), std::string(piece.substr(dollar + 1))};
    if (!IsFormOfPayment(payment.form) || !IsAmount(payment.amount))
        return std::nullopt;
    return payment;
}

} // namespace

std::optional<ReceivableEntry> ParseReceivable(const std::string& entry)
{
    std::string_view rest = entry;
    if (!rest.starts_with(kHead))
        return std::nullopt;
    rest.remove_prefix(kHead.size());
    const size_t firstPayment = rest.find(kPaymentLead);
    if (firstPayment == std::string_view::npos)
        return std::nullopt;
    const std::string_view head = rest.substr(0, firstPayment);
    // The total ends at the first blank; everything after it, further blanks included, becomes the
    // currency and must then be three capital letters.
    const size_t blank = head.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    ReceivableEntry out{std::string(head.substr(0, blank)), std::string(head.substr(blank + 1)), {}};
    if (!IsAmount(out.total) || !IsCurrency(out.currency))
        return std::nullopt;
    rest.remove_prefix(firstPayment);
    // Each pass starts with rest at a " /F;": "...RECEIVABLE 100 USD /F;S$60 /F;CK$40" gives
    // payments S 60 and CK 40, while a trailing " /F;" leaves an empty piece with no '$', which
    // fails.
    while (!rest.empty()) {
        rest.remove_prefix(kPaymentLead.size());
        const size_t next = rest.find(kPaymentLead);
        std::optional<ReceivablePayment> payment = ParsePayment(rest.substr(0, next));
        if (!payment)
            return std::nullopt;
        out.payments.push_back(*payment);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
    }
    return out;
}

} // namespace tolvik::sim
