#pragma once
// A loopback XML Select service on 127.0.0.1 (a free port) in front of one
// simulated host, beside a second simulated host of the same scenario that is
// called directly, and web-service objects that talk to the service.
#include "sim/SimulatedHost.h"
#include "simservice/SimService.h"
#include "xmlselect/XmlSelectErrors.h"
#include "xmlselect/XmlSelectObjects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace tolvik::test {

inline constexpr const char* kServiceUser = "agent7";
inline constexpr const char* kServicePassword = "s3cret-Pass";

struct Loopback {
    std::shared_ptr<sim::SimulatedHost> serviceHost, directHost;
    std::unique_ptr<simservice::SimService> service;
    quint16 port = 0;

    // Sessions find the booking open, so that they compare with the direct
    // host, unless `sessionsStartWithoutBooking` (as on the real service).
    explicit Loopback(simservice::SimServiceOptions options = {}, const std::string& scenarioText = "",
                      bool sessionsStartWithoutBooking = false)
    {
        options.sessionsFindBookingOpen = !sessionsStartWithoutBooking;
        serviceHost = MakeHost(scenarioText);
        directHost = MakeHost(scenarioText);
        service = std::make_unique<simservice::SimService>(serviceHost, options);
        port = service->Listen(QHostAddress::LocalHost, 0);
        EXPECT_NE(port, 0);
    }

    static std::shared_ptr<sim::SimulatedHost> MakeHost(const std::string& scenarioText)
    {
        std::string error;
        auto host = scenarioText.empty() ? sim::MakeSimulatedHost("", error)
                                         : sim::MakeSimulatedHostFromText(scenarioText, "test scenario", error);
        EXPECT_TRUE(host) << error;
        return host;
    }

    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port) + "/XMLSelect/soap"; }

    xmlselect::XmlSelectSettings Settings(int timeoutMs = 5000) const { return {Endpoint(), "P7ZZ", timeoutMs}; }

    static xmlselect::CredentialSource Fixed(std::string user = kServiceUser, std::string password = kServicePassword)
    {
        return [user, password] { return xmlselect::Credentials{user, password}; };
    }
};

// The shipped default scenario with more sections after it.
inline std::string DefaultScenarioWith(const std::string& more)
{
    std::ifstream in(TOLVIK_SOURCE_DIR "/scenarios/default.scn", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str() + "\n" + more;
}

inline int32_t Number(xmlselect::FailureKind kind)
{
    return xmlselect::ErrorNumber(kind);
}

} // namespace tolvik::test
