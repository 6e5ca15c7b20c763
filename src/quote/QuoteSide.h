#pragma once
// One side of the quote, private or published: its fare quote entry, stored
// fare number and display lines, as references into the quote state.
#include "quote/QuoteState.h"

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

inline QuoteSide PrivateSide(QuoteState& quote)
{
    return {"Private", quote.strPrivateQuoteCommand, quote.strPrivateFareNum, quote.arrPrivateQuoteLines,
            quote.isPrivateQuoteRead};
}

inline QuoteSide PublishedSide(QuoteState& quote)
{
    return {"Published", quote.strPublishedQuoteCommand, quote.strPublishedFareNum, quote.arrPublishedQuoteLines,
            quote.isPublishedQuoteRead};
}

} // namespace tolvik
