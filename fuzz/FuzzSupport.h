#pragma once
// Shared pieces of the fuzz targets: the input as text or lines, a check that
// aborts (so libFuzzer keeps the input), a scratch folder, and a small booking
// with its three tabs for the routines that read them.
#include "agency/AgencyAPI.h"
#include "tests/support/FakeHost.h"
#include "tests/support/PassengerCodes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                   \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace tolvik::fuzz {

inline std::string Text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at line feeds, at most `limit` lines.
inline std::vector<std::string> Lines(const std::string& text, size_t limit = 64)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size() && lines.size() < limit) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// One folder per fuzzing process, made on first use.
inline const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvik-fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (!made)
            std::abort();
        return std::string(made);
    }();
    return folder;
}

// Passengers 1 AD, 2 CH, 3 AD and segments 1, 2 (fare basis YEE6M on 2), all
// ticked; plating carrier CX, pseudo city 1A2B, Selling (:P), FMR No.
inline void SmallBooking(AgencyAPI& api, AgentChoices& selection)
{
    api.arrNames.Reset(1);
    api.arrFlights.Reset(1);
    const char* codes[] = {test::kAD, test::kCH, test::kAD};
    for (int n = 1; n <= 3; ++n) {
        const int row = api.arrNames.AddRow();
        api.arrNames.at(1, row) = "FIRST";
        api.arrNames.at(2, row) = "LAST";
        api.arrNames.at(3, row) = std::to_string(n);
        api.arrNames.at(5, row) = "NOT FINISHED";
        for (int column : {6, 7, 8, 9, 10, 11, 12, 14, 18, 19, 20, 21, 22, 23})
            api.arrNames.at(column, row) = "UNKNOWN";
        selection.names.rows.push_back({true, codes[n - 1]});
    }
    for (int s = 1; s <= 2; ++s) {
        const int row = api.arrFlights.AddRow();
        api.arrFlights.at(1, row) = std::to_string(s);
        api.arrFlights.at(2, row) = "CX";
        selection.flights.rows.push_back({true, s == 2 ? "YEE6M" : ""});
    }
    selection.quote.ticketModifiers.platingCarrier.text = "CX";
    selection.quote.pseudo = "1A2B";
    selection.quote.contract02 = true;
    selection.names.fmrNo = true;
}

// Row 1 of a table is the empty placeholder and stays so.
inline bool PlaceholderRowEmpty(const TextTable& table)
{
    if (table.RowCount() < 1)
        return true;
    for (int column = 1; column <= table.ColumnCount(); ++column)
        if (!table.at(column, 1).empty())
            return false;
    return true;
}

inline const std::string kCurrentPnrRequest =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";
inline const std::string kFareListRequest = "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>I"
                                            "</Action></DisplayAction></FareRedisplayMods></AgencyPNRBFDisplay_7_0>";
inline std::string FareDisplayRequest(const std::string& fareNum)
{
    return "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>D</Action></DisplayAction><FareNumInfo>"
           "<FareNumAry><FareNum>"
           + fareNum + "</FareNum></FareNumAry></FareNumInfo></FareRedisplayMods></AgencyPNRBFDisplay_7_0>";
}

} // namespace tolvik::fuzz
