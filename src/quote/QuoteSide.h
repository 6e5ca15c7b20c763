#pragma once
// One side of the quote, private or published: its fare quote entry, stored
// fare number and display lines, as references into the module state.
#include "agency/AgencyAPI.h"

#include <string>
#include <vector>

namespace tolvik {

struct QuoteSide {
    const char* quoteType;           // "Private" or "Published", as the entry builder takes it
    std::string& command;            // strPrivateQuoteCommand / strPublishedQuoteCommand
    std::string& fareNum;            // strPrivateFareNum / strPublishedFareNum
    std::vector<std::string>& lines; // arrPrivateQuoteLines / arrPublishedQuoteLines
    bool& isRead;                    // isPrivateQuoteRead / isPublishedQuoteRead
};

inline QuoteSide PrivateSide(AgencyAPI& api)
{
    return {"Private", api.strPrivateQuoteCommand, api.strPrivateFareNum, api.arrPrivateQuoteLines,
            api.isPrivateQuoteRead};
}

inline QuoteSide PublishedSide(AgencyAPI& api)
{
    return {"Published", api.strPublishedQuoteCommand, api.strPublishedFareNum, api.arrPublishedQuoteLines,
            api.isPublishedQuoteRead};
}

} // namespace tolvik
