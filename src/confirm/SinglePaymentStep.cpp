/*
 * Checks the single-payment screen and, on Next, stores the published fare afresh. The checks run
 * in a fixed order: card details, chosen form, forbidden characters in the payment and quote
 * texts, then additional info length. Any failure returns the result at its defaults, so the
 * screen stays. Only after every check passes are both stored fares cancelled and the published
 * quote run, and the result tells the confirmation screen what to show.
 */
#include "confirm/SinglePaymentStep.h"

#include "common/TextNumbers.h"
#include "confirm/ConfirmSteps.h"
#include "quote/AgentEntryTexts.h"
#include "quote/FareQuoteRun.h"

namespace tolvik {

void CheckSinglePaymentCardInfo(const Workstation& workstation, const SinglePaymentView& payment,
                                bool& isCardInfoMissing)
{
    // A position outside the list gives nullopt, which never equals CreditCard, so such a position
    // raises no flag here.
    if (FormAtSingleListPosition(payment.formOfPay) == FormOfPayment::CreditCard && Trim(payment.cardNo).empty()) {
        workstation.Message("Please fill in card info");
        isCardInfoMissing = true;
    }
}

std::vector<AgentText> SinglePaymentTexts(const SinglePaymentView& payment)
{
    const std::optional<FormOfPayment> form = FormAtSingleListPosition(payment.formOfPay);
    // Only the card and miscellaneous forms carry free text; any other form, or none, gives no
    // texts.
    if (form == FormOfPayment::CreditCard)
        return {{"Card Info", payment.cardNo}};
    if (form == FormOfPayment::Miscellaneous)
        return {{"Additional Info", payment.additionInfo}};
    return {};
}

std::string RefuseSinglePaymentChoice(const SinglePaymentView& payment)
{
    if (FormAtSingleListPosition(payment.formOfPay) == FormOfPayment::Miscellaneous) {
        const std::string info = Trim(payment.additionInfo);
        // The trimmed length is checked against kAdditionInfoMaxLength, and the 38 in the message
        // has to match that constant.
        if (info.size() > static_cast<size_t>(kAdditionInfoMaxLength))
            return "Additional info may hold at most 38 characters";
    }
    return {};
}

SinglePaymentNextResult SinglePaymentNext(QuoteWork work, const AgentChoices& choices, const SinglePaymentView& payment)
{
    SinglePaymentNextResult result;
    bool isCardInfoMissing = false;
    // The card check comes first, so missing card details are reported even before an unselected
    // form.
    CheckSinglePaymentCardInfo(work.host, payment, isCardInfoMissing);
    if (isCardInfoMissing)
        return result;
    if (!FormAtSingleListPosition(payment.formOfPay)) {
        work.host.Message("Please select a form of payment");
        return result;
    }
    // The quote texts are checked only when the payment texts pass.
    if (RefuseForbiddenTexts(work.host, SinglePaymentTexts(payment))
        || RefuseForbiddenTexts(work.host, FareQuoteTexts(choices.names, choices.flights, choices.quote)))
        return result;
    if (const std::string refusal = RefuseSinglePaymentChoice(payment); !refusal.empty()) {
        work.host.Message(refusal);
        return result;
    }

    // A fare whose cancel failed is still stored: quoting anew would lose it.
    if (!CancelPrivateStoredFare(work.host, work.quote) || !CancelPublishedStoredFare(work.host, work.quote))
        return result;
    // Confirm is enabled only when the run answers "OK", but the confirmation screen is shown
    // either way.
    result.confirmEnabled = RunPublishedQuote(work, choices) == "OK";
    if (work.quote.isPublishedQuoteRead) {
        // The heading and each quote line end with CRLF.
        result.publishedText = "Published Fare Quote Screen \r\n\r\n";
        for (const std::string& line : work.quote.arrPublishedQuoteLines)
            result.publishedText += line + "\r\n";
        result.copyPrivateText = true;
    } else {
        result.publishedText = "No information available.";
    }
    result.showConfirmation = true;
    return result;
}

} // namespace tolvik
