// Receivable entries through the tool's splitter (NextReceivablePiece) and the
// simulated host's receivable grammar.
#include "fuzz/FuzzSupport.h"
#include "quote/StoredFareHousekeeping.h"
#include "sim/ReceivableEntry.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string entry = fuzz::Text(data, size);
    AgencyAPI api;
    std::string piece = NextReceivablePiece(api, entry);
    size_t pieces = 0, handedOut = piece.size();
    while (!piece.empty()) {
        // Every piece takes at least one character of the entry: the splitting ends.
        FUZZ_CHECK(++pieces <= entry.size() + 1);
        piece = NextReceivablePiece(api, "");
        handedOut += piece.size();
    }
    FUZZ_CHECK(handedOut <= entry.size());

    if (const std::optional<sim::ReceivableEntry> parsed = sim::ParseReceivable(entry)) {
        FUZZ_CHECK(!parsed->payments.empty());
        FUZZ_CHECK(entry.rfind("*MR TOTAL AMOUNT RECEIVABLE ", 0) == 0);
    }
    return 0;
}
