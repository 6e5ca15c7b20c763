/*
 * Tests that ToSingleByteText turns UTF-8 into Latin-1 bytes, writes "?" for characters outside
 * Latin-1, and leaves bytes that form no complete UTF-8 sequence as they are.
 */
#include "host/Logging.h"

#include <gtest/gtest.h>

using tolvik::ToSingleByteText;

TEST(SingleByteText, WritesLatinOneBytesAndMarksTheRest)
{
    EXPECT_EQ(ToSingleByteText("FQP1.2*CH.3/CCX"), "FQP1.2*CH.3/CCX");
    EXPECT_EQ(ToSingleByteText("M\xC3\xBCLLER"), "M\xFCLLER"); // ü
    EXPECT_EQ(ToSingleByteText("\xE2\x82\xAC"
                               "100"),
              "?100");                                 // € has no Latin-1 byte
    EXPECT_EQ(ToSingleByteText("CAF\xE9"), "CAF\xE9"); // already single-byte
    EXPECT_EQ(ToSingleByteText("\xC3"), "\xC3");       // cut sequence stays
}
