// The `dump host` lines: the first line as it always was, then every fact of
// the write path, card numbers masked.
#include "SimTestSupport.h"

#include "sim/HostStateDump.h"

namespace tolvik::sim::test {
namespace {

// With no write-path entries sent, the dump is exactly these four lines.
TEST(HostStateDumpTest, FreshBooking)
{
    EXPECT_EQ(DescribeHostState(*DefaultHost()),
              (std::vector<std::string>{"= host stored-fares none", "= host cancelled-fares none",
                                        "= host received-from none", "= host ended 0"}));
}

TEST(HostStateDumpTest, EveryFactOfTheWritePath)
{
    auto host = DefaultHost();
    // Three fares are stored and FX3 cancels the third, leaving 1,2. `*FB1` then FBFALL file fare
    // 1, while the final `*FB2` leaves fare 2's build open.
    for (const char* entry :
         {"FQP1.3/CCX-PRI*1A2B:P/S1.2", "FQP2*CH/CCX-PRI*1A2B:P/S1.2", "FQP1/CCX:N/S1", "FX3", "TMU1TC@",
          "TMU1F4111111111111111/Z5/NFHKD3500", "*FB1", "FBUFARE/HKD4000+TTL/+FC/HKG CX LON", "FBUFAREEB/NONEND",
          "FBFALL", "R.O\"B\\X+ER", "ER", "TMU1FMR",
          "*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4100 /F;F370000000000028*D1204*A1234$100",
          "NP.PSGR 1: /F;F370000000000028*D1204*A1234$100", "NP.PSGR 1: 12345678901$1", "*FB2"})
        Send(*host, entry);
    // Card numbers keep their last four digits: 4111111111111111 becomes 12 X's plus 1111, and the
    // 15-digit 370000000000028 becomes 11 X's plus 0028. Quotes and backslashes in the
    // received-from text are escaped with a backslash.
    EXPECT_EQ(DescribeHostState(*host),
              (std::vector<std::string>{
                  "= host stored-fares 1,2",
                  "= host fare 1 filed=FBFALL fmr=yes tmu=\"TC@\" tmu=\"FXXXXXXXXXXXX1111/Z5/NFHKD3500\" tmu=\"FMR\" "
                  "fbu=\"FARE/HKD4000+TTL/+FC/HKG CX LON\" fbu=\"FAREEB/NONEND\"",
                  "= host fare 2 build=open filed=no fmr=no",
                  "= host cancelled-fares 3",
                  "= host received-from \"O\\\"B\\\\X\"",
                  "= host ended 1",
                  "= host receivable fare=1 \"*MR TOTAL AMOUNT RECEIVABLE 4200 HKD /F;S$4100 "
                  "/F;FXXXXXXXXXXX0028*D1204*A1234$100\"",
                  "= host notepad \"PSGR 1: /F;FXXXXXXXXXXX0028*D1204*A1234$100\"",
                  "= host notepad \"PSGR 1: 12345678901$1\"",
              }));
}

} // namespace
} // namespace tolvik::sim::test
