// Added cost of the web-service path: the same terminal entries and
// structured-data requests on the simulated host called directly and through
// the XML Select backend and the loopback service (SOAP over HTTP on
// 127.0.0.1, both ends in this process, Basic authentication on).
//
// The BM_WindowClick pair measures the tool alone, in its window: the window
// (offscreen) loaded on a booking of 33 passengers, each round one click's
// work of 33 entries (one per passenger, as a multiple-payment confirmation
// sends them) appended to the actions box, and the repaint once the click
// ends; through the service, tolvik-simservice (beside this program) runs in
// a process of its own, so the process CPU time is the tool's only. Added
// tool CPU per entry = (service CPU - direct CPU) / entries_per_click.
#include "host/HostConnection.h"
#include "sim/SimulatedHost.h"
#include "simservice/SimService.h"
#include "tests/support/FakeHost.h"
#include "tests/support/TempFolder.h"
#include "ui/frmMain.h"
#include "xmlselect/SessionProxies.h"
#include "xmlselect/XmlSelectObjects.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>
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

constexpr int kClickPassengers = 33;

std::string ClickScenario()
{
    std::string s = "[signin]\nstate = galileo\n[booking]\nrecloc = BIG033\n[surname]\nname = LEE\n";
    for (int k = 1; k <= kClickPassengers; ++k)
        s += "[passenger]\nabsnamenum = " + std::to_string(k) + "\nfname = PASSENGER " + std::to_string(k) + " MR\n";
    for (int seg = 1; seg <= 4; ++seg)
        s += "[segment]\nsegnum = " + std::to_string(seg) + "\nairv = CX\nfltnum = " + std::to_string(200 + seg)
             + "\nbic = Y\ndt = 2026110" + std::to_string(seg)
             + "\nstartairp = HKG\nendairp = LHR\nstatus = HK\nstarttm = 1000\nendtm = 1800\n";
    return s;
}

// tolvik-simservice in a process of its own, on the click scenario.
struct ServiceProcess {
    QProcess process;
    quint16 port = 0;

    explicit ServiceProcess(const std::string& scenario)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOLVIK_SIMSERVICE_PASSWORD"), QStringLiteral("secret"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tolvik-simservice"),
                      {QStringLiteral("--scenario"), QString::fromStdString(scenario), QStringLiteral("--listen"),
                       QStringLiteral("127.0.0.1:0"), QStringLiteral("--user"), QStringLiteral("agent"),
                       // as on the direct host, the window finds the booking open
                       QStringLiteral("--session-booking"), QStringLiteral("open")});
        while (port == 0 && process.waitForReadyRead(10000)) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("listening on 127.0.0.1:"))
                port = static_cast<quint16>(line.mid(line.lastIndexOf(':') + 1).toUInt());
        }
        if (port == 0)
            throw std::runtime_error("tolvik-simservice did not start beside xmlselect_bench");
    }
    ~ServiceProcess()
    {
        process.kill();
        process.waitForFinished();
    }
};

struct WindowClick {
    test::TempFolder folder;
    test::RecordingMessenger messenger;
    std::unique_ptr<ServiceProcess> service;
    std::shared_ptr<IHostObjectFactory> factory;
    std::unique_ptr<ui::frmMain> window;

    explicit WindowClick(bool throughService)
    {
        const std::string scenario = folder.Path() + "/click.scn";
        std::ofstream(scenario) << ClickScenario();
        if (!QFile::copy(QStringLiteral(TOLVIK_SOURCE_DIR "/dist/test.ini"),
                         QString::fromStdString(folder.Path() + "/test.ini")))
            throw std::runtime_error("cannot copy the shipped test.ini");
        if (throughService) {
            service = std::make_unique<ServiceProcess>(scenario);
            factory = std::make_shared<xmlselect::XmlSelectObjectFactory>(
                xmlselect::XmlSelectSettings{"http://127.0.0.1:" + std::to_string(service->port) + "/XMLSelect", "P7ZZ",
                                             10000},
                [] {
                    return xmlselect::Credentials{"agent", "secret"};
                });
        } else {
            std::string error;
            factory = sim::AsFactory(sim::MakeSimulatedHost(scenario, error));
        }
        window = std::make_unique<ui::frmMain>(*factory, messenger, folder.Path());
        if (!window->Load())
            throw std::runtime_error("the window did not start");
        window->show();
        QCoreApplication::processEvents();
    }

    void Click()
    {
        window->ShowBusy();
        window->RunClick([this] {
            for (int k = 0; k < kClickPassengers; ++k)
                SendTerminalCommand(window->api(), "OP/W*");
        });
        window->ShowFree();
        QCoreApplication::processEvents(); // the click is over: the window repaints
    }
};

void WindowClickRounds(benchmark::State& state, bool throughService)
{
    WindowClick click(throughService);
    for (auto _ : state)
        click.Click();
    state.counters["entries_per_click"] = kClickPassengers;
    state.counters["cpu_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * kClickPassengers,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WindowClickDirect(benchmark::State& state)
{
    WindowClickRounds(state, false);
}
BENCHMARK(BM_WindowClickDirect)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WindowClickService(benchmark::State& state)
{
    WindowClickRounds(state, true);
}
BENCHMARK(BM_WindowClickService)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The proxy lookup Qt makes for every request, to an https service address
// (one on loopback needs none): the system's own each time, or the session's
// kept answer.
const QNetworkProxyQuery kServiceAddress(QUrl(QStringLiteral("https://xmlselect.example/XMLSelect")));

void BM_ProxyLookupSystem(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QNetworkProxyFactory::proxyForQuery(kServiceAddress));
}
BENCHMARK(BM_ProxyLookupSystem)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_ProxyLookupSession(benchmark::State& state)
{
    xmlselect::SessionProxies proxies;
    for (auto _ : state)
        benchmark::DoNotOptimize(proxies.queryProxy(kServiceAddress));
}
BENCHMARK(BM_ProxyLookupSession)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
