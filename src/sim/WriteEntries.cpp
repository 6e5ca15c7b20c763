/*
 * Answers the entries that change the booking. AnswerWriteEntry passes each kind that IsWriteEntry
 * accepts to a handler, which changes the Booking and returns the lines to show. The handlers
 * share state only through the booking. An FMR ticket modifier picks the fare that later
 * receivables attach to, and an open fare build is the target of updates and filing. A
 * received-from must come before the end, and with stored fares the end also needs a second "ER"
 * sent right after the warning.
 */
#include "sim/WriteEntries.h"

#include "sim/HostTexts.h"
#include "sim/ReceivableEntry.h"
#include "sim/ReplyFormat.h"

namespace tolvik::sim {

namespace {

using Lines = std::vector<std::string>;

// An item is valid only when it starts with one of these prefixes. "TTL100" passes, while "XYZ"
// and the empty item from "++" fail.
bool KnownFareBuildItem(const std::string& item)
{
    for (const char* prefix : {"FARE", "EQ", "TTL", "FC/", "FB", "EB/", "TX"})
        if (item.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Empty parts are kept: "A//B" gives "A", "", "B", and empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// A piece must equal "FMR" exactly, so "FMR/CC" marks the fare but "FMRX" does not.
bool MarksMultipleReceivable(const std::string& modifiers)
{
    for (const std::string& piece : Split(modifiers, '/'))
        if (piece == "FMR")
            return true;
    return false;
}

Lines TicketModifiers(const std::string& entry, Booking& booking)
{
    std::optional<TicketModifierEntry> tmu = ParseTicketModifiers(entry);
    if (!tmu || tmu->modifiers.empty())
        return {kInvalidFormat};
    StoredFare* fare = booking.FindFare(tmu->fareNumber);
    if (!fare)
        return {kFareNotExist};
    // Every modifier text is kept. An FMR also makes this fare the target of later receivables,
    // replacing any earlier one.
    fare->ticketModifiers.push_back(tmu->modifiers);
    if (MarksMultipleReceivable(tmu->modifiers)) {
        fare->multipleReceivable = true;
        booking.multipleReceivableFare = fare->number;
    }
    return {kTicketModifiersUpdated};
}

Lines MultipleReceivable(const std::string& entry, Booking& booking)
{
    if (!ParseReceivable(entry))
        return {kInvalidFormat};
    // The receivable is tagged with whatever fare is current at that moment, even when no FMR has
    // been sent yet.
    booking.receivables.push_back(Receivable{booking.multipleReceivableFare, entry});
    return {kTicketModifiersUpdated};
}

Lines OpenFareBuild(const std::string& entry, Booking& booking)
{
    std::optional<int> n = FareNumberAfter(entry, 3);
    const StoredFare* fare = n ? booking.FindFare(*n) : nullptr;
    if (!fare)
        return {n ? kFareNotExist : kInvalidFormat};
    // Opening a build on another fare replaces the target. Each priced type then adds one line
    // with its fare and total.
    booking.fareBuild = *n;
    Lines lines{"FARE BUILD - FQ" + std::to_string(*n) + " " + fare->entry};
    for (const PricedType& t : fare->types)
        lines.push_back(" " + t.hostType + "  FARE " + t.fare.currency + " " + Money(t.fare.fare, t.fare.decimals)
                        + "  TOT " + t.fare.currency + " " + Money(t.fare.Total(), t.fare.decimals));
    return lines;
}

Lines UpdateFareBuild(const std::string& entry, Booking& booking)
{
    if (!booking.fareBuild)
        return {kNoFareBuild};
    const std::string items = entry.substr(3);
    // If any "+"-separated item is unknown, the whole entry is refused and nothing is recorded.
    for (const std::string& item : Split(items, '+'))
        if (!KnownFareBuildItem(item))
            return {kInvalidFormat};
    booking.FindFare(*booking.fareBuild)->fareBuildUpdates.push_back(items);
    return {kFareBuildData};
}

// Filing closes the fare build.
Lines FileFareBuild(const std::string& entry, Booking& booking)
{
    if (!booking.fareBuild)
        return {kNoFareBuild};
    booking.FindFare(*booking.fareBuild)->filedBy = entry;
    booking.fareBuild.reset();
    return {kDataAccepted};
}

// A booking that holds stored fares is not ended at the first request: the
// host warns about the fare guarantee, and only an "ER" sent right after that
// warning completes the end. Any other entry in between withdraws the warning.
Lines EndTransaction(Booking& booking, bool completesWarning)
{
    // Without an open received-from, the end is refused. A completed end clears it, so each end
    // needs a fresh "R." entry.
    if (!booking.receivedFromOpen)
        return {kNeedReceived};
    // For example, "R.X", then "ER" on a booking with one stored fare gives kFareGuarantee. A
    // second "ER" right after that ends the booking.
    if (!booking.Fares().empty() && !completesWarning) {
        booking.endWarned = true;
        return {kFareGuarantee};
    }
    booking.receivedFromOpen = false;
    booking.fareBuild.reset();
    ++booking.endCount;
    if (booking.screenHead.empty())
        booking.screenHead = BookingScreenHead(booking);
    return BookingScreen(booking, booking.screenHead);
}

// "R.name+ER" arrives as two entries: the end item splits the line first.
Lines ReceivedFrom(const std::string& entry, Booking& booking)
{
    // The name is the text after the two-character "R." prefix. An empty name is refused.
    const std::string name = entry.substr(2);
    if (name.empty())
        return {kNeedReceived};
    booking.receivedFrom = name;
    booking.receivedFromOpen = true;
    return {kDataAccepted};
}

Lines Notepad(const std::string& entry, Booking& booking)
{
    // An entry of three characters or fewer carries no text, so it is refused.
    if (entry.size() <= 3)
        return {kInvalidFormat};
    booking.notepad.push_back(entry.substr(3));
    return {kDataAccepted};
}

Lines CancelItinerary(Booking& booking)
{
    booking.itineraryCancelled = true;
    return {kItineraryCancelled};
}

} // namespace

bool IsWriteEntry(EntryKind kind)
{
    switch (kind) {
    case EntryKind::TicketModifiers:
    case EntryKind::Receivable:
    case EntryKind::FareBuildOpen:
    case EntryKind::FareBuildUpdate:
    case EntryKind::FareBuildFile:
    case EntryKind::ReceivedFrom:
    case EntryKind::EndTransaction:
    case EntryKind::Notepad:
    case EntryKind::CancelItinerary:
        return true;
    default:
        return false;
    }
}

// Every handler returns the lines that Respond shows with the echo. Kinds this function does not
// handle get the invalid-format refusal.
std::vector<std::string> AnswerWriteEntry(EntryKind kind, const std::string& entry, Booking& booking,
                                          bool followsEndWarning)
{
    switch (kind) {
    case EntryKind::TicketModifiers:
        return TicketModifiers(entry, booking);
    case EntryKind::Receivable:
        return MultipleReceivable(entry, booking);
    case EntryKind::FareBuildOpen:
        return OpenFareBuild(entry, booking);
    case EntryKind::FareBuildUpdate:
        return UpdateFareBuild(entry, booking);
    case EntryKind::FareBuildFile:
        return FileFareBuild(entry, booking);
    case EntryKind::ReceivedFrom:
        return ReceivedFrom(entry, booking);
    case EntryKind::EndTransaction:
        return EndTransaction(booking, followsEndWarning);
    case EntryKind::Notepad:
        return Notepad(entry, booking);
    case EntryKind::CancelItinerary:
        return CancelItinerary(booking);
    default:
        return {kInvalidFormat};
    }
}

} // namespace tolvik::sim
