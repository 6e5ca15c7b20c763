/*
 * Renders the booking's end state as "= host ..." lines. It writes the stored fare numbers, then
 * one line per stored fare with its build, filing, receivable, modifier and update marks. Then
 * come the cancelled numbers, the received-from, the end count, the itinerary cancel, the
 * receivables and the notepad remarks. Every finished line passes through MaskCardNumbers.
 */
#include "sim/HostStateDump.h"

#include "host/Logging.h"

namespace tolvik::sim {

namespace {

// A text in double quotes, with \" \\ and \n as in the transcript's dump lines.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash gets a backslash before it, and a newline becomes the two
        // characters \n: a"b is written as "a\"b".
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

std::string NumberList(const std::vector<int>& numbers)
{
    std::string out;
    for (int n : numbers)
        out += (out.empty() ? "" : ",") + std::to_string(n);
    // An empty list prints "none"; {1,3} prints "1,3".
    return out.empty() ? "none" : out;
}

std::string FareLine(const StoredFare& fare, const Booking& booking)
{
    std::string line = "= host fare " + std::to_string(fare.number);
    // "build=open" marks only the fare currently opened by *FB.
    if (booking.fareBuild == fare.number)
        line += " build=open";
    line += " filed=" + (fare.filedBy.empty() ? std::string("no") : fare.filedBy);
    line += std::string(" fmr=") + (fare.multipleReceivable ? "yes" : "no");
    for (const std::string& modifiers : fare.ticketModifiers)
        line += " tmu=" + Quoted(modifiers);
    for (const std::string& update : fare.fareBuildUpdates)
        line += " fbu=" + Quoted(update);
    return line;
}

} // namespace

std::vector<std::string> DescribeHostState(const SimulatedHost& host)
{
    const Booking& booking = host.GetBooking();
    std::vector<int> stored;
    for (const StoredFare& fare : booking.Fares())
        stored.push_back(fare.number);
    std::vector<std::string> lines{"= host stored-fares " + NumberList(stored)};
    for (const StoredFare& fare : booking.Fares())
        lines.push_back(FareLine(fare, booking));
    lines.push_back("= host cancelled-fares " + NumberList(booking.CancelledFareNumbers()));
    lines.push_back("= host received-from "
                    + (booking.receivedFrom.empty() ? std::string("none") : Quoted(booking.receivedFrom)));
    lines.push_back("= host ended " + std::to_string(booking.endCount));
    if (booking.itineraryCancelled)
        lines.push_back("= host itinerary cancelled");
    for (const Receivable& receivable : booking.receivables)
        lines.push_back("= host receivable fare="
                        + (receivable.fareNumber ? std::to_string(*receivable.fareNumber) : std::string("none")) + " "
                        + Quoted(receivable.entry));
    for (const std::string& remark : booking.notepad)
        lines.push_back("= host notepad " + Quoted(remark));
    // Masking runs after all lines are built, so quoted notepad and receivable texts are covered
    // too.
    for (std::string& line : lines)
        line = MaskCardNumbers(line);
    return lines;
}

} // namespace tolvik::sim
