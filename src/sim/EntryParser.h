#pragma once
// Recognises the terminal entry families the simulated host answers and parses
// the fare quote entry by its grammar.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tolvik::sim {

enum class EntryKind {
    WorkAreas,         // OP/W*
    FareQuote,         // FQ...
    StoredFareDisplay, // *FF n
    MoveDown,          // MD
    FareCancel,        // FX n
    TicketModifiers,   // TMU n ...
    Receivable,        // *MR ...
    FareBuildOpen,     // *FB n
    FareBuildUpdate,   // FBU...
    FareBuildFile,     // FBF, FBFALL
    ReceivedFrom,      // R.name, optionally +ER
    EndTransaction,    // ER
    Notepad,           // NP.text
    CancelItinerary,   // XI
    RetrieveBooking,   // * + record locator (six letters and digits)
    Unknown,
};

EntryKind ClassifyEntry(const std::string& entry);

// The entries one line holds: the end item ("+", and "|" when `pipeEnds`) ends
// one entry and starts the next. Inside a fare build update ("FBU") "+"
// separates its items instead, so that line is one entry.
std::vector<std::string> SplitAtEndItems(const std::string& line);

// The fare number after a fixed prefix ("*FF3" -> 3); nullopt unless the rest
// is 1 to 4 digits (for TMU, digits followed by modifiers: see TicketModifierEntry).
std::optional<int> FareNumberAfter(const std::string& entry, size_t prefixLength);

struct TicketModifierEntry {
    int fareNumber = 0;
    std::string modifiers; // everything after the number
};
std::optional<TicketModifierEntry> ParseTicketModifiers(const std::string& entry);

struct NameItem {
    int absNameNum = 0;
    std::string type = "AD"; // the tool's two-letter code; AD when none given
    std::string suffix;      // SCnn number
};

struct SegmentItem {
    int segNum = 0;
    std::string fic; // ticketing fare basis given with "@"
};

enum class PricingKind { Published, Private };

struct FareQuoteEntry {
    bool allNames = true;
    std::vector<NameItem> names;
    std::string carrier;
    PricingKind pricing = PricingKind::Published;
    std::string pseudo;
    std::string account;
    std::string contract; // C, P, or empty
    bool allSegments = true;
    std::vector<SegmentItem> segments;
    std::string currencyModifier; // "*USD", ":USD" or empty
};

// Parses an entry beginning "FQ". A malformed entry gives the host's refusal text.
std::variant<FareQuoteEntry, std::string> ParseFareQuote(const std::string& entry);

// Simple wildcard: '%' stands for any run of characters, everything else is literal.
bool WildcardMatch(const std::string& pattern, const std::string& text);

} // namespace tolvik::sim
