#pragma once
// Stored quote reader: fetches the private or the published stored fare
// through the structured-data channel and spreads its amounts over the
// passenger table (columns 6, 10, 20 and 7, 11, 17, 18, 19 of arrNames).
// Each reader first puts its columns back as retrieval left them and forgets
// its currency and places, so a read that fails leaves no figures.
#include "common/SelectionViews.h"
#include "quote/QuoteWork.h"

#include <string>

namespace tolvik {

// What a private read learnt besides the figures it wrote.
struct PrivateStoredQuoteRead {
    // The host's own text when it answered with an error block ("FARE DOES
    // NOT EXIST" for a fare no longer held); empty otherwise.
    std::string hostError;
};

// A side whose fare number is not usable is quoted afresh on `choices` first.
PrivateStoredQuoteRead ReadPrivateStoredQuote(QuoteWork work, const AgentChoices& choices);
void ReadPublishedStoredQuote(QuoteWork work, const AgentChoices& choices);

} // namespace tolvik
