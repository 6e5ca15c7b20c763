#pragma once
// The forms of payment both payment paths offer, and what the host is told
// for each: the piece of the ticket modifier entry (single path) and the code
// after "/F;" in the receivable entry (multi path). Card details or
// additional info follow the code where the path takes them.
#include <array>
#include <cstdint>
#include <optional>

namespace tolvik {

enum class FormOfPayment { Cash, Cheque, InvoiceAgent, NonRef, CreditCard, Miscellaneous };
inline constexpr int kFormOfPaymentCount = 6;

struct FormOfPaymentRow {
    FormOfPayment form;
    const char* singleItem;     // the item of the single payment screen's drop-down
    const char* multiItem;      // the item of a multi payment slot's list
    const char* ticketModifier; // "TMU" n + this (+ card details or additional info)
    const char* receivable;     // " /F;" + this (+ card details or additional info)
};

// In FormOfPayment order.
inline constexpr std::array<FormOfPaymentRow, kFormOfPaymentCount> kFormsOfPayment = {{
    {FormOfPayment::Cash, "Cash", "Cash", "FS", "S"},
    {FormOfPayment::Cheque, "Cheque", "Cheque", "FCK", "CK"},
    {FormOfPayment::InvoiceAgent, "Invoice Agent", "Invoice Agent", "FINVAGT", "INVAGT"},
    {FormOfPayment::NonRef, "NON REF", "NONREF", "FNONREF", "NONREF"},
    {FormOfPayment::CreditCard, "Credit Card", "Credit Card", "F", "F"},
    {FormOfPayment::Miscellaneous, "Miscellaneous", "Miscellaneous", "FMS", "MS"},
}};

inline const FormOfPaymentRow& RowOf(FormOfPayment form)
{
    return kFormsOfPayment[static_cast<size_t>(form)];
}

// The single payment screen's drop-down lists the forms in table order; -1
// (or any other position) is no form.
inline constexpr int SingleListPosition(FormOfPayment form)
{
    return static_cast<int>(form);
}
inline std::optional<FormOfPayment> FormAtSingleListPosition(int position)
{
    if (position < 0 || position >= kFormOfPaymentCount)
        return std::nullopt;
    return static_cast<FormOfPayment>(position);
}

// A multi payment slot's list puts "---- N/A ----" first, then the forms in
// table order; N/A, nothing chosen (-1) or any other position is no form.
inline constexpr int16_t kMultiListNotApplicable = 0;
inline constexpr const char* kMultiListNotApplicableItem = "---- N/A ----";
inline constexpr int16_t MultiListPosition(FormOfPayment form)
{
    return static_cast<int16_t>(static_cast<int>(form) + 1);
}
inline std::optional<FormOfPayment> FormAtMultiListPosition(int position)
{
    return FormAtSingleListPosition(position - 1);
}

} // namespace tolvik
