// Added cost of the web-service path: the same terminal entries and
// structured-data requests on the simulated host called directly and through
// the XML Select backend and the loopback service (SOAP over HTTP on
// 127.0.0.1, both ends in this process, Basic authentication on).
#include "sim/SimulatedHost.h"
#include "simservice/SimService.h"
#include "xmlselect/XmlSelectObjects.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace tolvik;

const std::string kHeader = "<Application><VendorId>VIVO</VendorId><VendorType>G</VendorType><SourceId>ZUDIRU"
                            "</SourceId><SourceType>G</SourceType></Application>";
const std::string kCurrentBooking =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";

std::shared_ptr<sim::SimulatedHost> Host()
{
    std::string error;
    return sim::MakeSimulatedHost("", error);
}

// Sends an entry and reads every line of its reply, as the log does.
void Entry(ITerminalObject& terminal, const std::string& entry)
{
    terminal.SendCommand(WrapFormat(entry));
    const int16_t count = terminal.GetLineCount();
    for (int16_t i = 0; i < count; ++i)
        benchmark::DoNotOptimize(terminal.GetLine(i));
}

struct ServicePath {
    std::shared_ptr<sim::SimulatedHost> host = Host();
    simservice::SimService service{host, {"agent", "secret"}};
    std::unique_ptr<xmlselect::XmlSelectObjectFactory> factory;
    std::unique_ptr<ITerminalObject> terminal;
    std::unique_ptr<IXmlChannelObject> channel;

    ServicePath()
    {
        const quint16 port = service.Listen(QHostAddress::LocalHost, 0);
        factory = std::make_unique<xmlselect::XmlSelectObjectFactory>(
            xmlselect::XmlSelectSettings{"http://127.0.0.1:" + std::to_string(port) + "/XMLSelect", "P7ZZ", 10000}, [] {
                return xmlselect::Credentials{"agent", "secret"};
            });
        terminal = factory->CreateTerminalObject();
        channel = factory->CreateXmlChannelObject();
        Entry(*terminal, "OP/W*");   // signs on
        Entry(*terminal, "*ZX7Q4K"); // the session starts with no booking open
    }
};

void BM_DirectEntry(benchmark::State& state)
{
    auto factory = sim::AsFactory(Host());
    auto terminal = factory->CreateTerminalObject();
    for (auto _ : state)
        Entry(*terminal, "OP/W*");
}
BENCHMARK(BM_DirectEntry)->Unit(benchmark::kMicrosecond);

void BM_ServiceEntry(benchmark::State& state)
{
    ServicePath path;
    for (auto _ : state)
        Entry(*path.terminal, "OP/W*");
}
BENCHMARK(BM_ServiceEntry)->Unit(benchmark::kMicrosecond);

void BM_DirectBookingRequest(benchmark::State& state)
{
    auto factory = sim::AsFactory(Host());
    auto channel = factory->CreateXmlChannelObject();
    for (auto _ : state)
        benchmark::DoNotOptimize(channel->SubmitRequest(kCurrentBooking, kHeader));
}
BENCHMARK(BM_DirectBookingRequest)->Unit(benchmark::kMicrosecond);

void BM_ServiceBookingRequest(benchmark::State& state)
{
    ServicePath path;
    for (auto _ : state)
        benchmark::DoNotOptimize(path.channel->SubmitRequest(kCurrentBooking, kHeader));
}
BENCHMARK(BM_ServiceBookingRequest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
