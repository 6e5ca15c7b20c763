/*
 * Checks the bounds on the timeout read from an INI file. Whole seconds from 5 to 300 inclusive
 * become milliseconds, so 90 gives 90000. Every other value, whether missing, empty, out of range,
 * negative, fractional, in exponent form or overflowing, gives 60000.
 */
#include "xmlselect/XmlSelectSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tolvik::xmlselect {
namespace {

int TimeoutMsFor(const std::string& line)
{
    // The random seed in the file name keeps runs with different seeds from sharing a file.
    const std::filesystem::path ini = std::filesystem::temp_directory_path()
                                      / ("xmlselect_settings_"
                                         + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    {
        // Binary mode keeps the CRLF line ends exactly as written on every platform.
        std::ofstream out(ini, std::ios::binary);
        // The endpoint line is the same in every case, so only the timeout line varies.
        out << "[Installation]\r\nXmlSelectEndpoint=https://xs.example.com/XMLSelect\r\n" << line << "\r\n";
    }
    const int timeoutMs = LoadXmlSelectSettings(ini.string()).timeoutMs;
    std::filesystem::remove(ini);
    return timeoutMs;
}

TEST(XmlSelectSettingsTest, TimeoutWithinBoundsOrTheDefault)
{
    struct Case {
        const char* line;
        int timeoutMs;
    };
    const Case cases[] = {
        {"XmlSelectTimeoutSeconds=90", 90000},
        {"XmlSelectTimeoutSeconds=5", 5000},
        {"XmlSelectTimeoutSeconds=300", 300000},
        {"", 60000},
        {"XmlSelectTimeoutSeconds=", 60000},
        {"XmlSelectTimeoutSeconds=4", 60000},
        {"XmlSelectTimeoutSeconds=301", 60000},
        {"XmlSelectTimeoutSeconds=-30", 60000},
        {"XmlSelectTimeoutSeconds=45.5", 60000},
        {"XmlSelectTimeoutSeconds=1e2", 60000},
        {"XmlSelectTimeoutSeconds=99999999999", 60000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeoutMsFor(c.line), c.timeoutMs) << c.line;
}

} // namespace
} // namespace tolvik::xmlselect
