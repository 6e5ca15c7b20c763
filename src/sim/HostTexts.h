/*
 * Holds the fixed texts the simulated host answers with. The fare quote parser and the pricing
 * code return these constants as their refusal texts, so callers can compare answers against them
 * directly.
 */
#pragma once
// The simulated host's own texts.

namespace tolvik::sim {

inline constexpr const char* kPrompt = "><";
inline constexpr const char* kMoreFollows = ")><";
inline constexpr const char* kCarriageReturn = "<CARRIAGE_RETURN/>";
// kDataAccepted is kCarriageReturn with a leading space and asterisk.
inline constexpr const char* kDataAccepted = " *<CARRIAGE_RETURN/>";

inline constexpr const char* kSignIn = "SIGN IN";
// ParseFareQuote returns this for any malformed fare quote entry or a missing "FQ" prefix.
inline constexpr const char* kInvalidFormat = "INVALID FORMAT";
// PriceFareQuote returns this for a listed segment that is not in the booking or is given twice.
inline constexpr const char* kCheckSegment = "CHECK SEGMENT NUMBER-NO ACTION TAKEN";
inline constexpr const char* kCheckName = "CHECK NAME NUMBER-NO ACTION TAKEN";
// Returned when no fare record matches one of the quote's passenger types.
inline constexpr const char* kNoValidFare = "NO VALID FARE FOR INPUT CRITERIA";
inline constexpr const char* kNoItinerary = "NO ITINERARY EXISTS FOR FARE QUOTATION";
// Returned by PriceFareQuote when the booking is absent or not retrieved.
inline constexpr const char* kNoBookingFile = "NO B.F. TO DISPLAY - CREATE OR RETRIEVE FIRST";
// Returned when a quote resolves to no names at all.
inline constexpr const char* kNeedNames = "UNABLE TO FILE - NEED NAMES";
inline constexpr const char* kNeedReceived = "NEED RECEIVED FROM";
inline constexpr const char* kFareNotExist = "FARE DOES NOT EXIST";
inline constexpr const char* kNoStoredFares = "NO STORED FARES EXIST";
inline constexpr const char* kFareCancelled = "FARE CANCELLED";
inline constexpr const char* kItineraryCancelled = "ITINERARY CANCELLED";
inline constexpr const char* kTicketModifiersUpdated = "TICKET MODIFIERS UPDATED";
inline constexpr const char* kFareBuildData = "DATA ACCEPTED";
inline constexpr const char* kNoFareBuild = "NO FARE BUILD IN PROGRESS";
inline constexpr const char* kFareGuarantee = "TO ENSURE FARE GUARANTEE - TICKET NOW";
inline constexpr const char* kNothingToScroll = "NOTHING TO SCROLL";
inline constexpr const char* kApplicationNotAuthorized = "APPLICATION NOT AUTHORIZED";

} // namespace tolvik::sim
