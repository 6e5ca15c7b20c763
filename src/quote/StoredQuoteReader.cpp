#include "quote/StoredQuoteReader.h"

#include "common/TextNumbers.h"
#include "common/XmlDom.h"
#include "quote/FareQuoteRun.h"
#include "quote/QuoteSupport.h"

#include <optional>
#include <utility>
#include <vector>

namespace tolvik {

using namespace quote_detail;

namespace {

constexpr const char* kGenQuoteDetailsPath = "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/GenQuoteDetails";
constexpr const char* kPsgrDescInfoPath = "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/AgntEnteredPsgrDescInfo";
constexpr const char* kFareConstructionPath = "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/FareConstruction";

std::string FirstElementText(const XmlDocument& doc, const char* name)
{
    std::vector<pugi::xml_node> found = ElementsByTagName(doc.Document(), name);
    return found.empty() ? std::string() : ElementText(found.front());
}

int32_t PlacesOf(const std::string& text)
{
    return NearestInt32(text).value_or(0);
}

// The whole-number part of each passenger row's AbsNameNum; index = table row.
std::vector<std::optional<int64_t>> PassengerNumbers(const AgencyAPI& api)
{
    std::vector<std::optional<int64_t>> numbers(static_cast<size_t>(api.arrNames.RowCount()) + 1);
    for (int row = 2; row <= api.arrNames.RowCount(); ++row)
        numbers[static_cast<size_t>(row)] = WholeNumberOf(api.arrNames.at(3, row));
    return numbers;
}

// Every passenger row whose AbsNameNum has the same whole-number part as one
// of the entry's AbsNameNum elements.
std::vector<int> RowsNamedBy(const std::vector<std::optional<int64_t>>& passengerNumbers, pugi::xml_node psgrDescInfo)
{
    std::vector<int> rows;
    for (pugi::xml_node absNameNum : SelectNodes(psgrDescInfo, "ApplesToAry/AppliesTo/AbsNameNum")) {
        const std::optional<int64_t> wanted = WholeNumberOf(ElementText(absNameNum));
        if (!wanted)
            continue;
        for (size_t row = 2; row < passengerNumbers.size(); ++row)
            if (passengerNumbers[row] == wanted)
                rows.push_back(static_cast<int>(row));
    }
    return rows;
}

} // namespace

void ReadPrivateStoredQuote(AgencyAPI& api)
{
    XmlDocument doc;
    if (!LoadStoredFare(api, &AgencyAPI::strPrivateFareNum, &RunPrivateQuote, doc))
        return;

    api.strPrivateCurrency = FirstElementText(doc, "BaseFareCurrency");
    api.intPrivateDecPos = PlacesOf(FirstElementText(doc, "BaseDecPos"));

    const auto passengerNumbers = PassengerNumbers(api);
    std::vector<std::pair<int64_t, pugi::xml_node>> descByKey;
    for (pugi::xml_node desc : SelectNodes(doc.Document(), kPsgrDescInfoPath))
        if (std::optional<int64_t> key = WholeNumberOf(ChildText(desc, "UniqueKey")))
            descByKey.emplace_back(*key, desc);

    for (pugi::xml_node details : SelectNodes(doc.Document(), kGenQuoteDetailsPath)) {
        std::string fare = TableAmount(Trim(ChildText(details, "BaseFareAmt")), api.intPrivateDecPos);
        const std::string total = TableAmount(Trim(ChildText(details, "TotAmt")), api.intPrivateDecPos);
        const std::string equivAmt = Trim(ChildText(details, "EquivAmt"));
        if (NumberOrZero(equivAmt) > 0) {
            const int32_t places = PlacesOf(ChildText(details, "EquivDecPos"));
            api.intPrivateDecPos = places;
            api.strPrivateCurrency = Trim(ChildText(details, "EquivCurrency"));
            fare = TableAmount(equivAmt, places);
        }
        const std::optional<int64_t> key = WholeNumberOf(ChildText(details, "UniqueKey"));
        if (!key)
            continue;
        for (const auto& [descKey, desc] : descByKey) {
            if (descKey != *key)
                continue;
            for (int row : RowsNamedBy(passengerNumbers, desc)) {
                api.arrNames.at(6, row) = fare;
                api.arrNames.at(10, row) = total;
                api.arrNames.at(20, row) = std::to_string(*key);
            }
            break;
        }
    }
}

void ReadPublishedStoredQuote(AgencyAPI& api)
{
    XmlDocument doc;
    if (!LoadStoredFare(api, &AgencyAPI::strPublishedFareNum, &RunPublishedQuote, doc))
        return;

    api.strPublishedCurrency = FirstElementText(doc, "BaseFareCurrency");
    const std::vector<pugi::xml_node> descs = SelectNodes(doc.Document(), kPsgrDescInfoPath);
    const auto passengerNumbers = PassengerNumbers(api);

    for (pugi::xml_node details : SelectNodes(doc.Document(), kGenQuoteDetailsPath)) {
        api.intPublishedDecPos = PlacesOf(ChildText(details, "BaseDecPos"));
        api.strPublishedCurrency = ChildText(details, "BaseFareCurrency");
        const std::string base = TableAmount(Trim(ChildText(details, "BaseFareAmt")), api.intPublishedDecPos);
        const std::string total = TableAmount(Trim(ChildText(details, "TotAmt")), api.intPublishedDecPos);
        const std::string equivAmt = Trim(ChildText(details, "EquivAmt"));
        // Without an equivalent the fare is the base fare and there is no separate base amount.
        std::string fare = base, baseCurrency, baseAmount(1, '0');
        if (NumberOrZero(equivAmt) > 0) {
            const int32_t places = PlacesOf(ChildText(details, "EquivDecPos"));
            fare = TableAmount(equivAmt, places);
            baseCurrency = ChildText(details, "BaseFareCurrency");
            api.strPublishedCurrency = Trim(ChildText(details, "EquivCurrency"));
            api.intPublishedBaseDecPos = api.intPublishedDecPos;
            api.intPublishedDecPos = places;
            baseAmount = base;
        } else {
            api.intPublishedBaseDecPos = 0;
        }
        const pugi::xml_node keyNode = FirstChildElement(details, "UniqueKey");
        if (!keyNode)
            continue;
        const std::string key = Trim(ElementText(keyNode));
        for (pugi::xml_node desc : descs) {
            const pugi::xml_node descKey = FirstChildElement(desc, "UniqueKey");
            if (!descKey || Trim(ElementText(descKey)) != key)
                continue;
            for (int row : RowsNamedBy(passengerNumbers, desc)) {
                api.arrNames.at(7, row) = fare;
                api.arrNames.at(11, row) = total;
                api.arrNames.at(18, row) = baseCurrency;
                api.arrNames.at(19, row) = baseAmount;
            }
            break;
        }
    }

    for (pugi::xml_node construction : SelectNodes(doc.Document(), kFareConstructionPath)) {
        const std::optional<int32_t> key = NearestInt32(ChildText(construction, "UniqueKey"));
        if (!key)
            continue;
        const std::string text = ChildText(construction, "FareConstructText");
        for (int row = 2; row <= api.arrNames.RowCount(); ++row)
            if (WholeNumberOf(api.arrNames.at(20, row)) == std::optional<int64_t>(*key))
                api.arrNames.at(17, row) = text;
    }
}

} // namespace tolvik
