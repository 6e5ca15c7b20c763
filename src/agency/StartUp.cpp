/*
 * Runs the start-up in a fixed order: the host identity, the host session, the booking, then the
 * settings and the tab fills. Each host step goes through RunStep, which turns a thrown exception
 * into an empty status, and any status other than "OK" stops the start-up with a message chosen by
 * that status. The settings and fills step has its own catch. Either way, the returned
 * StartUpResult carries everything the window shows.
 */
#include "agency/StartUp.h"

#include "agency/TabFillsFrom.h"
#include "booking/BookingRetrieval.h"
#include "settings/LoadSettings.h"

#include <exception>
#include <functional>
#include <utility>

namespace tolvik {

namespace {

// The step's result; "" when it failed. A failed host call is left to the
// routine that made it to report; any other failure is kept in `result` for
// the agent.
std::string RunStep(StartUpResult& result, const std::function<std::string()>& step)
{
    try {
        return step();
    } catch (const HostCallError&) {
        return {};
    } catch (const std::exception& error) {
        result.unexpectedError = error.what();
        return {};
    }
}

StartUpResult Stopped(StartUpResult result, const std::string& reason)
{
    result.outcome = StartUpResult::Outcome::Stopped;
    // The stop message is always kStartUpWarningHead followed by the reason, whichever step
    // stopped.
    result.stopMessage = kStartUpWarningHead + reason;
    return result;
}

} // namespace

StartUpResult RunStartUp(AgencyAPI& api, const RecordLocatorSource& askForLocator)
{
    StartUpResult result;
    api.identity = LoadHostIdentity(SettingsFilePath(api));

    std::string status = RunStep(result, [&] { return OpenHostConnection(api); });
    // An empty status from a thrown step is neither "OK" nor "SIGN IN", so it stops with
    // kStartUpError.
    if (status != "OK")
        return Stopped(std::move(result), status == "SIGN IN" ? kSignInFirst : kStartUpError);

    status = RunStep(result, [&] { return RetrieveCurrentBooking(api, api); });
    // The agent is asked only when no booking is open and a locator source was given. Without a
    // source, "NO RLOC" stops with kRecordLocatorFirst.
    if (status == "NO RLOC" && askForLocator)
        status = RunStep(result, [&] { return OpenBooking(api, api, askForLocator); });
    if (status != "OK")
        return Stopped(std::move(result), status == "NO RLOC" ? kRecordLocatorFirst : kStartUpError);

    try {
        LoadedSettings loaded = LoadSettings(api);
        // The settings are moved into api first because the tab fills below read api.settings.
        api.settings = std::move(loaded.settings);
        if (loaded.report.HasProblems())
            result.settingsProblems = DescribeSettingsProblems(loaded.report);

        result.recordLocator = api.strRecordLocator;
        result.names = NamesTabFillFrom(api, api.settings);
        result.flights = FlightsTabFillFrom(api, api.settings);
        result.quote = QuoteTabFillFrom(api.settings, api.decimalSeparator);
    } catch (const std::exception& error) {
        result.unexpectedError = error.what();
        return Stopped(std::move(result), kStartUpError);
    }
    // Outcome defaults to Stopped, so only this line marks the start-up as gone through.
    result.outcome = StartUpResult::Outcome::WentThrough;
    return result;
}

} // namespace tolvik
