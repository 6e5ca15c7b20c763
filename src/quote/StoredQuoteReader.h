#pragma once
// Stored quote reader: fetches the private or the published stored fare
// through the structured-data channel and spreads its amounts over the
// passenger table (columns 6, 10, 20 and 7, 11, 17, 18, 19 of arrNames).
// The published reader first puts its columns back as retrieval left them and
// forgets the published currency, so a read that fails leaves no figures.
#include "common/SelectionViews.h"
#include "quote/QuoteWork.h"

namespace tolvik {

// A side whose fare number is not usable is quoted afresh on `choices` first.
void ReadPrivateStoredQuote(QuoteWork work, const AgentChoices& choices);
void ReadPublishedStoredQuote(QuoteWork work, const AgentChoices& choices);

} // namespace tolvik
