/*
 * Holds the number readings, unique-key matching and stored fare loading used across the quote
 * routines. The readers turn text into whole numbers through ParseNumber and return nullopt
 * instead of overflowing. LoadStoredFare sends an Action D redisplay of one stored fare over the
 * XML channel and reports host and parse failures itself, so callers only check the result.
 */
#include "quote/QuoteSupport.h"

#include "common/TextNumbers.h"
#include "host/HostConnection.h"

#include <cmath>
#include <limits>

namespace tolvik::quote_detail {

const std::string& CellOrEmpty(const TextTable& table, int column, int row)
{
    // The empty text is a function-local static, so the returned reference stays valid after the
    // call.
    static const std::string empty;
    return table.Contains(column, row) ? table.at(column, row) : empty;
}

std::optional<int64_t> WholeNumberOf(const std::string& text)
{
    std::optional<double> value = ParseNumber(text);
    // The 9.0e18 bound stays below the int64_t limit of about 9.22e18, so WholePart cannot
    // overflow.
    if (!value || std::fabs(*value) >= 9.0e18)
        return std::nullopt;
    return WholePart(*value);
}

std::optional<int32_t> NearestInt32(const std::string& text)
{
    std::optional<double> value = ParseNumber(text);
    if (!value || std::fabs(*value) > 2147483647.0)
        return std::nullopt;
    int64_t nearest = RoundHalfEven(*value);
    // Rounding a value near the bound can still push it past the limits, so the result is checked
    // again.
    if (nearest > std::numeric_limits<int32_t>::max() || nearest < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(nearest);
}

namespace {

// Whole numbers up to 2^53 are exact in a double, so "0001" and "1.0" compare as 1.
std::optional<int64_t> WholeKeyOf(const std::string& text)
{
    const std::optional<double> value = ParseNumber(text);
    // A value above 2^53 or with a fraction, such as "1.5", is not a whole key, and the caller
    // then compares it as text.
    if (!value || std::fabs(*value) > 9007199254740992.0 || std::floor(*value) != *value)
        return std::nullopt;
    return static_cast<int64_t>(*value);
}

} // namespace

bool SameUniqueKey(const std::string& a, const std::string& b)
{
    const std::string left = Trim(a), right = Trim(b);
    // Two "UNKNOWN" keys or two blank keys never match.
    if (left.empty() || right.empty() || left == kUnknown || right == kUnknown)
        return false;
    const std::optional<int64_t> leftWhole = WholeKeyOf(left), rightWhole = WholeKeyOf(right);
    // Here "0001" and " 1" compare equal. "1" and "A1" fall through to the text comparison and
    // differ.
    if (leftWhole && rightWhole)
        return *leftWhole == *rightWhole;
    return left == right;
}

std::string UniqueKeyText(const std::string& key)
{
    if (const std::optional<int64_t> whole = WholeKeyOf(key))
        return std::to_string(*whole);
    return Trim(key);
}

void ReportHostCallError(const Workstation& workstation, const HostCallError& error)
{
    workstation.Message(DescribeHostCallError(error));
}

bool IsFareNumUnusable(const std::string& fareNum)
{
    return fareNum == kUnknown || !IsNumeric(fareNum);
}

bool LoadStoredFare(QuoteWork work, const AgentChoices& choices, const std::string& fareNum, QuoteRun runQuote,
                    XmlDocument& doc)
{
    if (IsFareNumUnusable(fareNum))
        runQuote(work, choices);
    const std::string request =
        "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>D</Action></DisplayAction>"
        "<FareNumInfo><FareNumAry><FareNum>"
        + fareNum + "</FareNum></FareNumAry></FareNumInfo></FareRedisplayMods></AgencyPNRBFDisplay_7_0>";
    std::string response;
    try {
        response = XmlChannel(work.host).SubmitRequest(request, work.host.strApplicationHeader);
    } catch (const HostCallError& error) {
        ReportHostCallError(work.host, error);
        return false;
    }
    // Success means only that the response parsed as XML; its content is not checked here.
    if (!doc.LoadXml(response)) {
        work.host.Message(kDomError);
        return false;
    }
    return true;
}

} // namespace tolvik::quote_detail
