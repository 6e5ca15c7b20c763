/*
 * Lets the agent open a booking by record locator. OpenBooking asks for a locator, checks it with
 * RecordLocatorOf, sends the retrieval entry and keeps the host's shown reply. It then reads the
 * booking with RetrieveCurrentBooking. When that finds no record locator, the reply is shown as
 * the host's refusal and the loop asks again. The loop ends only on a cancel, a failed call or a
 * read that returns anything other than "NO RLOC".
 */
#include "booking/OpenBooking.h"

#include "booking/BookingRetrieval.h"
#include "host/HostConnection.h"

namespace tolvik {

namespace {

// What the host answered to the retrieval, for the agent: the reply without
// its echoed entry, its closing prompt or continuation line and its markers.
std::string ReplyText(const HostSession& host)
{
    ITerminalObject& terminal = Terminal(host);
    const int count = terminal.GetLineCount();
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string line = terminal.GetLine(static_cast<int16_t>(i));
        // Removes each "<...\/>" marker, so "AB<X/>CD" becomes "ABCD". A '<' with no following
        // "/>" stops the removal for that line.
        for (size_t open; (open = line.find('<')) != std::string::npos;) {
            const size_t close = line.find("/>", open);
            if (close == std::string::npos)
                break;
            line.erase(open, close + 2 - open);
        }
        // Only the first line can count as the echo and only the last as the closing line. Blank
        // lines are dropped, and the rest are joined with CRLF.
        const bool echo = i == 0 && line.starts_with(">");
        const bool closing = i == count - 1 && (line == "><" || line.starts_with(")"));
        if (echo || closing || line.find_first_not_of(' ') == std::string::npos)
            continue;
        text += (text.empty() ? "" : "\r\n") + line;
    }
    return text;
}

} // namespace

std::optional<std::string> RecordLocatorOf(const std::string& text)
{
    // "abc12z" gives "ABC12Z". "AB-123" and any text of five or seven characters give nullopt.
    // Only ASCII letters are upper-cased.
    if (text.size() != kRecordLocatorLength)
        return std::nullopt;
    std::string locator = text;
    for (char& c : locator) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return std::nullopt;
    }
    return locator;
}

std::string OpenBooking(HostSession& host, BookingTables& booking, const RecordLocatorSource& ask)
{
    for (;;) {
        const std::optional<std::string> given = ask();
        if (!given)
            return "NO RLOC";
        const std::optional<std::string> locator = RecordLocatorOf(*given);
        // An invalid text is refused here without reaching the host.
        if (!locator) {
            host.Message("A record locator is six letters and digits; \"" + *given + "\" is not one.");
            continue;
        }
        std::string refusal;
        try {
            AllowSessionRenewal(host, "");
            SendTerminalCommand(host, "*" + *locator);
            refusal = ReplyText(host);
        } catch (const HostCallError& error) {
            host.Message(DescribeHostCallError(error), kApplicationTitle, MessageIcon::Error);
            // A failed call ends the whole loop, so the agent is not asked again.
            return "";
        }
        // A session renewed here must open the booking again before reading it.
        AllowSessionRenewal(host, *locator);
        const std::string result = RetrieveCurrentBooking(host, booking);
        if (result != "NO RLOC")
            return result;
        host.Message("The host did not open the booking " + *locator + ":\r\n\r\n"
                     + (refusal.empty() ? std::string("(no answer)") : refusal));
    }
}

} // namespace tolvik
