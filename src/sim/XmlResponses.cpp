/*
 * Reads structured booking requests and builds their XML answers from a Booking. ParseXmlRequest
 * sorts a request into a kind by its root and child elements. Each response is then written under
 * the request's own root name, or kRoot when it has none: first the booking block, then elements
 * for that kind. AppendBooking builds the booking block once, PnrBlock prints it to text, and
 * WithBooking splices that text into each answer. Fare and error elements are built with pugixml
 * and printed raw. While the booking is not retrieved, the booking block comes from an empty
 * scenario.
 */
#include "sim/XmlResponses.h"

#include "common/TextNumbers.h"
#include "common/XmlDom.h"
#include "sim/HostTexts.h"

#include <optional>
#include <sstream>

namespace tolvik::sim {

namespace {

// Default root for answers to requests with no root name, such as one that failed to load. It is
// also the only root ParseXmlRequest sorts any further.
const char* const kRoot = "AgencyPNRBFDisplay_7_0";

void Add(pugi::xml_node parent, const char* name, const std::string& text)
{
    parent.append_child(name).text().set(text.c_str());
}

std::string Serialize(const pugi::xml_document& doc)
{
    std::ostringstream out;
    // format_raw writes no indentation or line breaks, and format_no_declaration drops the XML
    // header. The text can therefore be placed inside another element as it stands.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

pugi::xml_node NewRoot(pugi::xml_document& doc, const XmlRequest& request)
{
    // An error answer carries the request's transaction name. A request that failed to load has an
    // empty rootName and falls back to kRoot.
    return doc.append_child(request.rootName.empty() ? kRoot : request.rootName.c_str());
}

// What the booking answer is made from: the scenario's booking, or an empty
// one while the booking is not retrieved.
const Scenario& AnsweredScenario(const Booking& booking)
{
    // A default-built Scenario, created once and shared by every call. It is returned by
    // reference, so it has to be static to outlive the caller.
    static const Scenario nothingRetrieved;
    return booking.NotRetrieved() ? nothingRetrieved : booking.GetScenario();
}

// A response under the request's root: the booking block, then `rest`
// (elements already serialized), as the whole document would be written.
std::string WithBooking(const XmlRequest& request, const std::string& pnrBlock, const std::string& rest)
{
    const std::string root = request.rootName.empty() ? kRoot : request.rootName;
    std::string out;
    // The two tags take 2 * root + 5 characters ("<", ">", "</", ">"). With kRoot's 22 characters
    // that is 49, plus both bodies, so the appends below do not reallocate.
    out.reserve(2 * root.size() + 5 + pnrBlock.size() + rest.size());
    out += '<';
    out += root;
    out += '>';
    out += pnrBlock;
    out += rest;
    out += "</";
    out += root;
    out += '>';
    return out;
}

int PassengerCount(const Booking& booking)
{
    return static_cast<int>(AnsweredScenario(booking).passengers.size());
}

void AppendBooking(pugi::xml_node root, const Booking& booking)
{
    const Scenario& s = AnsweredScenario(booking);
    pugi::xml_node pnr = root.append_child("PNRBFRetrieve");
    pugi::xml_node control = pnr.append_child("Control");
    // Counts one per surname group, passenger and segment, plus one for the BP16 entry added
    // below. For example, 1 surname, 2 passengers and 2 segments give 6.
    Add(control, "KLRCnt", std::to_string(s.surnames.size() + s.passengers.size() + s.segments.size() + 1));
    pugi::xml_node klrs = control.append_child("KlrAry");
    // Kinds with no occurrences get no Klr element, so the empty scenario lists only BP16.
    auto klr = [&](const char* id, size_t count) {
        if (count == 0)
            return;
        pugi::xml_node k = klrs.append_child("Klr");
        Add(k, "ID", id);
        Add(k, "NumOccur", std::to_string(count));
    };
    klr("BP08", s.surnames.size());
    klr("BP09", s.passengers.size());
    klr("BP10", s.segments.size());
    klr("BP16", 1);

    // LNameNum is numbered from 1 in the order surname items appear in bookingOrder. First-name
    // numbers are taken from the scenario as stored.
    int lnameNum = 0;
    // bookingOrder interleaves surname groups and first names, so each FNameInfo follows its
    // LNameInfo. Any item that is not a Surname is read as a passenger, and item.index is used to
    // index the vector without a check.
    for (const BookingItem& item : s.bookingOrder) {
        if (item.kind == BookingItem::Kind::Surname) {
            const SurnameGroup& g = s.surnames[item.index];
            pugi::xml_node n = pnr.append_child("LNameInfo");
            Add(n, "LNameNum", std::to_string(++lnameNum));
            Add(n, "NumPsgrs", g.numPsgrs);
            Add(n, "NameType", g.nameType);
            Add(n, "LName", g.lname);
        } else {
            const Passenger& p = s.passengers[item.index];
            pugi::xml_node n = pnr.append_child("FNameInfo");
            Add(n, "PsgrNum", p.psgrNum);
            Add(n, "AbsNameNum", p.absNameNum);
            Add(n, "FName", p.fname);
        }
    }
    for (const AirSegment& seg : s.segments) {
        pugi::xml_node a = pnr.append_child("AirSeg");
        Add(a, "SegNum", seg.segNum);
        Add(a, "Status", seg.status);
        Add(a, "Dt", seg.dt);
        Add(a, "DayChg", seg.dayChg);
        Add(a, "AirV", seg.airV);
        // An empty numPsgrs falls back to the number of passengers in the answered scenario.
        Add(a, "NumPsgrs", seg.numPsgrs.empty() ? std::to_string(PassengerCount(booking)) : seg.numPsgrs);
        Add(a, "StartAirp", seg.startAirp);
        Add(a, "EndAirp", seg.endAirp);
        Add(a, "StartTm", seg.startTm);
        Add(a, "EndTm", seg.endTm);
        Add(a, "BIC", seg.bic);
        Add(a, "FltNum", seg.fltNum);
        // The remaining segment fields are the same fixed values for every segment, whatever the
        // scenario holds.
        Add(a, "OpSuf", "");
        Add(a, "COG", "N");
        Add(a, "TklessInd", "N");
        Add(a, "ConxInd", "N");
        Add(a, "FltFlownInd", "N");
        Add(a, "MarriageNum", "");
        Add(a, "SellType", "");
        Add(a, "StopoverIgnoreInd", "");
        Add(a, "TDSValidateInd", "N");
        Add(a, "NonBillingInd", "N");
        Add(a, "PrevStatusCode", "SS");
        Add(a, "ScheduleValidationInd", "");
    }
    // GenPNRInfo is written only when the scenario has a record locator. The owner and version
    // fields are fixed text.
    if (s.recordLocator) {
        pugi::xml_node gen = pnr.append_child("GenPNRInfo");
        Add(gen, "FileAddr", "");
        Add(gen, "CodeCheck", "");
        Add(gen, "RecLoc", *s.recordLocator);
        Add(gen, "Ver", "1");
        Add(gen, "OwningCRS", "1G");
        Add(gen, "OwningAgncyName", "TOLVIK TRAVEL");
        Add(gen, "OwningAgncyPCC", "1A2B");
        Add(gen, "CreationDt", s.quoteDate);
        Add(gen, "TkNumExistInd", "N");
    }
}

void AppendError(pugi::xml_node parent, const char* err, const std::string& text)
{
    pugi::xml_node e = parent.append_child("ErrText");
    Add(e, "Err", err);
    Add(e, "KlrInErr", "0000");
    e.append_child("InsertedTextAry");
    Add(e, "Text", text);
}

void AppendFareNum(pugi::xml_node quote, int number)
{
    pugi::xml_node info = quote.append_child("FareNumInfo");
    Add(info.append_child("FareNumAry"), "FareNum", std::to_string(number));
}

std::string Key(size_t index, bool padded)
{
    // Padded keys are zero-filled on the left to four digits, so 3 gives "0003" and 12 gives
    // "0012". 12345 stays as it is, and unpadded keys are plain decimals.
    std::string key = std::to_string(index);
    if (padded && key.size() < 4)
        key.insert(0, 4 - key.size(), '0');
    return key;
}

void AppendStoredQuote(pugi::xml_node root, const StoredFare& fare, const Booking& booking)
{
    // The quote date and the key style come from the scenario itself, not from the empty one used
    // while nothing is retrieved.
    const Scenario& s = booking.GetScenario();
    const bool padded = s.paddedUniqueKeys;
    const std::string quoteNum = std::to_string(fare.number);
    pugi::xml_node quote = root.append_child("DocProdDisplayStoredQuote");
    AppendFareNum(quote, fare.number);
    for (size_t i = 0; i < fare.types.size(); ++i) {
        const FareRecord& f = fare.types[i].fare;
        pugi::xml_node g = quote.append_child("GenQuoteDetails");
        // GenQuoteDetails keys are never padded, while the three later sections follow
        // paddedUniqueKeys. With padding, the first type is "1" here and "0001" below.
        Add(g, "UniqueKey", Key(i + 1, false));
        Add(g, "QuoteNum", quoteNum);
        Add(g, "QuoteType", fare.pricing == PricingKind::Private ? "P" : "G");
        Add(g, "LastTkDt", f.lastTicketDate);
        Add(g, "QuoteDt", s.quoteDate);
        Add(g, "IntlSaleInd", "SITI");
        // With an equivalent, the base fields hold the base currency and amount, and the
        // equivalent fields hold the fare. Without one, the base fields hold the fare and the
        // equivalent fields are empty or 0. The total is always in the fare currency and uses the
        // fare's decimals.
        Add(g, "BaseFareCurrency", f.hasEquivalent ? f.baseCurrency : f.currency);
        Add(g, "BaseFareAmt", std::to_string(f.hasEquivalent ? f.baseFare : f.fare));
        Add(g, "LowestOrNUCFare", "0");
        Add(g, "BaseDecPos", std::to_string(f.hasEquivalent ? f.baseDecimals : f.decimals));
        Add(g, "EquivCurrency", f.hasEquivalent ? f.currency : "");
        Add(g, "EquivAmt", std::to_string(f.hasEquivalent ? f.fare : 0));
        Add(g, "EquivDecPos", std::to_string(f.hasEquivalent ? f.decimals : 0));
        Add(g, "TotCurrency", f.currency);
        Add(g, "TotAmt", std::to_string(f.Total()));
        Add(g, "TotDecPos", std::to_string(f.decimals));
        Add(g, "ITNum", "");
        Add(g, "RteBasedQuote", "N");
        Add(g, "PrivFQd", fare.pricing == PricingKind::Private ? "Y" : "N");
        pugi::xml_node taxes = g.append_child("TaxDataAry");
        for (const TaxItem& tax : f.taxes) {
            pugi::xml_node t = taxes.append_child("TaxData");
            Add(t, "Country", tax.country);
            Add(t, "Amt", std::to_string(tax.amount));
        }
    }
    for (size_t i = 0; i < fare.types.size(); ++i) {
        const PricedType& t = fare.types[i];
        pugi::xml_node a = quote.append_child("AgntEnteredPsgrDescInfo");
        Add(a, "UniqueKey", Key(i + 1, padded));
        Add(a, "AgntEnteredPsgrDesc", t.hostType);
        Add(a, "QuotedPsgrDesc", t.hostType);
        pugi::xml_node applies = a.append_child("ApplesToAry");
        // An absolute name number that matches no passenger in the booking is still listed, with
        // LNameNum and FNameNum 0.
        for (int n : t.absNameNums) {
            const Passenger* p = booking.FindPassenger(n);
            pugi::xml_node to = applies.append_child("AppliesTo");
            Add(to, "LNameNum", std::to_string(p ? p->lnameNum : 0));
            Add(to, "FNameNum", std::to_string(p ? p->fnameNum : 0));
            Add(to, "AbsNameNum", std::to_string(n));
        }
    }
    for (size_t i = 0; i < fare.types.size(); ++i) {
        pugi::xml_node c = quote.append_child("FareConstruction");
        Add(c, "UniqueKey", Key(i + 1, padded));
        Add(c, "QuoteNum", quoteNum);
        Add(c, "FareConstructText", fare.types[i].fare.construction);
    }
    // One SegRelatedInfo is written per priced type per fare segment, ordered by type and then by
    // segment. For example, 2 types and 3 segments give 6 elements.
    for (size_t i = 0; i < fare.types.size(); ++i) {
        for (const SegmentItem& seg : fare.segments) {
            const AirSegment* air = booking.FindSegment(seg.segNum);
            pugi::xml_node r = quote.append_child("SegRelatedInfo");
            Add(r, "UniqueKey", Key(i + 1, padded));
            Add(r, "QuoteNum", quoteNum);
            Add(r, "RelSegNum", std::to_string(seg.segNum));
            // Both validity dates are the segment's own date, or empty when the booking has no
            // segment with that number.
            Add(r, "NotValidBeforeDt", air ? air->dt : "");
            Add(r, "NotValidAfterDt", air ? air->dt : "");
            Add(r, "FIC", fare.FicFor(fare.types[i], seg.segNum));
            Add(r, "BagInfo", "20K");
        }
    }
}

} // namespace

// A document that does not load leaves kind Malformed and rootName empty. A loaded document whose
// root is not kRoot becomes Other, keeping its root name. Under kRoot, a CurrentPNR element wins
// over any fare modifiers. After that, Action "I" means fare list and "D" means fare display. Any
// other action leaves the kind Other.
XmlRequest ParseXmlRequest(const std::string& request)
{
    XmlRequest out;
    XmlDocument doc;
    if (!doc.LoadXml(request))
        return out;
    pugi::xml_node root = doc.Root();
    out.rootName = root.name();
    out.kind = RequestKind::Other;
    if (out.rootName != kRoot)
        return out;
    if (FirstChildElement(FirstChildElement(root, "PNRBFRetrieveMods"), "CurrentPNR")) {
        out.kind = RequestKind::CurrentPnr;
        return out;
    }
    pugi::xml_node mods = FirstChildElement(root, "FareRedisplayMods");
    std::string action = Trim(ChildText(FirstChildElement(mods, "DisplayAction"), "Action"));
    if (action == "I") {
        out.kind = RequestKind::FareList;
    } else if (action == "D") {
        out.kind = RequestKind::FareDisplay;
        out.fareNum = Trim(
            ChildText(FirstChildElement(FirstChildElement(mods, "FareNumInfo"), "FareNumAry"), "FareNum"));
    }
    return out;
}

std::string RequestKindName(RequestKind kind)
{
    switch (kind) {
    case RequestKind::CurrentPnr:
        return "current-pnr";
    case RequestKind::FareList:
        return "fare-list";
    case RequestKind::FareDisplay:
        return "fare-display";
    default:
        return "other";
    }
}

std::string PnrBlock(const Booking& booking)
{
    pugi::xml_document doc;
    // The booking is built under a scratch kRoot so that only its first child, PNRBFRetrieve, is
    // printed below. That way WithBooking can place it under whatever root the request used.
    AppendBooking(doc.append_child(kRoot), booking);
    std::ostringstream out;
    doc.document_element().first_child().print(out, "", pugi::format_raw);
    return out.str();
}

std::string CurrentPnrResponse(const XmlRequest& request, const std::string& pnrBlock)
{
    // The current-PNR answer is the booking block alone.
    return WithBooking(request, pnrBlock, {});
}

std::string FareListResponse(const XmlRequest& request, const Booking& booking, const std::string& pnrBlock)
{
    std::string fares;
    fares.reserve(booking.Fares().size() * 112);
    // With no stored fares, one error element (D0003) follows the booking block. Otherwise there
    // is one element per fare carrying only its number, in booking order.
    if (booking.Fares().empty()) {
        pugi::xml_document doc;
        AppendError(doc.append_child("DocProdDisplayStoredQuote"), "D0003", kNoStoredFares);
        fares = Serialize(doc);
    }
    for (const StoredFare& fare : booking.Fares()) {
        fares += "<DocProdDisplayStoredQuote><FareNumInfo><FareNumAry><FareNum>";
        fares += std::to_string(fare.number);
        fares += "</FareNum></FareNumAry></FareNumInfo></DocProdDisplayStoredQuote>";
    }
    return WithBooking(request, pnrBlock, fares);
}

std::string FareDisplayResponse(const XmlRequest& request, const Booking& booking, const std::string& pnrBlock)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    const StoredFare* fare = nullptr;
    // If the requested text gives no number, or no stored fare has that number, the answer is
    // error D0004. If several fares share the number, the last one found is shown.
    if (const std::optional<int> number = FareNumberAfter(request.fareNum, 0))
        for (const StoredFare& f : booking.Fares())
            if (f.number == *number)
                fare = &f;
    if (fare)
        AppendStoredQuote(root, *fare, booking);
    else
        AppendError(root.append_child("DocProdDisplayStoredQuote"), "D0004", kFareNotExist);
    // Each child of the scratch root is printed on its own, so the quote elements reach
    // WithBooking without a second root around them.
    std::ostringstream quote;
    for (pugi::xml_node child : root.children())
        child.print(quote, "", pugi::format_raw);
    return WithBooking(request, pnrBlock, quote.str());
}

std::string TransactionErrorResponse(const XmlRequest& request, const std::string& domain, const std::string& code)
{
    pugi::xml_document doc;
    // Transaction errors carry no booking block. They use the request's root so the answer names
    // the same transaction.
    pugi::xml_node error = NewRoot(doc, request).append_child("TransactionErrorCode");
    Add(error, "Domain", domain);
    Add(error, "Code", code);
    return Serialize(doc);
}

} // namespace tolvik::sim
