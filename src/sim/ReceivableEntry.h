#pragma once
// The multiple receivable entry: "*MR TOTAL AMOUNT RECEIVABLE " + amount + " " +
// currency, then for each form of payment " /F;" + form + "$" + amount.
#include <optional>
#include <string>
#include <vector>

namespace tolvik::sim {

struct ReceivablePayment {
    std::string form;   // S, CK, INVAGT..., NONREF..., MS..., F + card details, CC + card details
    std::string amount; // as written: "1000", "234.50", ".50", "-12,25"
};

struct ReceivableEntry {
    std::string total;
    std::string currency;
    std::vector<ReceivablePayment> payments; // at least one
};

// Reads an entry by the grammar above; nullopt when it does not follow it.
// Amounts carry an optional "-", at most 12 digits before the decimal
// separator ("." or ",", as the agent's regional settings write it) and at
// most 4 after it; the tool writes no digit before the separator below 1.
std::optional<ReceivableEntry> ParseReceivable(const std::string& entry);

} // namespace tolvik::sim
