#pragma once
// Helpers shared by the simulated host tests.
#include "common/XmlDom.h"
#include "sim/ReplyFormat.h"
#include "sim/SimulatedHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvik::sim::test {

inline std::shared_ptr<SimulatedHost> HostFrom(const std::string& text)
{
    std::string error;
    auto host = MakeSimulatedHostFromText(text, "test", error);
    EXPECT_TRUE(host) << error;
    return host;
}

inline std::shared_ptr<SimulatedHost> DefaultHost()
{
    std::string error;
    auto host = MakeSimulatedHost("", error);
    EXPECT_TRUE(host) << error;
    return host;
}

// The default scenario with extra scenario lines appended (sections of its own).
inline std::shared_ptr<SimulatedHost> DefaultHostWith(const std::string& extra)
{
    return HostFrom(DefaultScenarioText() + "\n" + extra);
}

inline std::vector<std::string> Send(SimulatedHost& host, const std::string& entry)
{
    host.SendCommand("<FORMAT>" + entry + "</FORMAT>");
    return host.CurrentReply();
}

// Every reply is a screen page: at least two lines, none wider than the
// screen (markers take no room), the last one the prompt or a continuation line.
inline void ExpectScreenPage(const std::vector<std::string>& reply, const std::string& what)
{
    ASSERT_GE(reply.size(), 2u) << what;
    for (const std::string& line : reply)
        EXPECT_LE(VisibleWidth(line), kScreenWidth) << what << ": " << line;
    const std::string& last = reply.back();
    EXPECT_TRUE(last == "><" || (!last.empty() && last[0] == ')')) << what << ": last line '" << last << "'";
}

// The three structured-data requests the tool makes.
inline const std::string kCurrentPnrRequest =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";
inline const std::string kFareListRequest = "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>I</"
                                            "Action></DisplayAction></FareRedisplayMods></AgencyPNRBFDisplay_7_0>";
inline std::string FareDisplayRequest(const std::string& fareNum)
{
    return "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>D</Action></"
           "DisplayAction><FareNumInfo><FareNumAry><FareNum>"
           + fareNum + "</FareNum></FareNumAry></FareNumInfo></FareRedisplayMods></AgencyPNRBFDisplay_7_0>";
}

// Names of the element children of a node, in order.
inline std::vector<std::string> ChildNames(pugi::xml_node node)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            names.push_back(child.name());
    return names;
}

} // namespace tolvik::sim::test
