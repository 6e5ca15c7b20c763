#pragma once
// Stored quote reader: fetches the private or the published stored fare
// through the structured-data channel and spreads its amounts over the
// passenger table (columns 6, 10, 20 and 7, 11, 17, 18, 19 of arrNames).
// The published reader first puts its columns back as retrieval left them and
// forgets the published currency, so a read that fails leaves no figures.
#include "agency/AgencyAPI.h"

namespace tolvik {

void ReadPrivateStoredQuote(AgencyAPI& api);
void ReadPublishedStoredQuote(AgencyAPI& api);

} // namespace tolvik
