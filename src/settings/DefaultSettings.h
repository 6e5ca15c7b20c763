#pragma once
// The 47 values read from test.ini at start-up. The initial values are the
// design defaults that apply when the file, a key or a conversion is missing.
#include <cstdint>
#include <string>

namespace tolvik {

struct DefaultSettings {
    // [DefaultSettings]
    int32_t PassengersType = 1;
    int32_t PassengersSelectAll = -1; // neither 0 nor 1: leave the box as designed
    int32_t MultiFormOfPayment = -1;  // leave the FMR choice as designed (No)
    std::string FlightsTicketingFareBasis;
    int32_t FlightsSelectAll = -1;
    std::string Pseudo;
    std::string Account;
    int32_t NettRemittance = 3;
    int32_t ContactType = 2;
    int32_t QuoteInUsd = 0;
    int32_t QuoteInUsdPrivate = 0;
    int32_t QuoteInUsdPublished = 0;
    int32_t AlternativeCurrency = 0;
    int32_t AlternativeCurrencyPrivate = 0;
    int32_t AlternativeCurrencyPublished = 0;
    double CommissionRate = 0;
    bool CommissionRateMissing = true; // an unread rate leaves the commission box empty
    std::string PlatingCarrier;
    std::string InvoiceFareModifier;
    std::string NR;
    std::string Endorsement01;
    std::string Endorsement02;
    std::string CD;
    std::string VC;
    int32_t ElectronicTicket = 0;

    // [DisabledControls]
    bool DisabledPassengersType = false;
    bool DisabledPassengersSelectAll = false;
    bool DisabledMultiFormOfPayment = false;
    bool DisabledFlightsTicketingFareBasis = false;
    bool DisabledFlightsSelectAll = false;
    bool DisabledPseudo = false;
    bool DisabledAccount = false;
    bool DisabledNettRemittance = false;
    bool DisabledContactType = false;
    bool DisabledQuoteInUsd = false;
    bool DisabledAlternativeCurrency = false;
    bool DisabledForceClearEndorsement = false;

    // [CheckedCheckBoxes]
    int16_t CheckedCommissionRate = 0;
    int16_t CheckedPlatingCarrier = 0;
    int16_t CheckedInvoiceFareModifier = 0;
    int16_t CheckedNR = 0;
    int16_t CheckedEndorsement01 = 0;
    int16_t CheckedEndorsement02 = 0;
    int16_t CheckedCD = 0;
    int16_t CheckedVC = 0;
    int16_t CheckedElectronicTicket = 0;
    int16_t CheckedForceClearEndorsement = 0;

    // [VersionLabel]
    std::string VersionLabelText;
};

} // namespace tolvik
