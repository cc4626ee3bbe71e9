// Which station a WSJT-X decode makes a spot of, and at which grid.
#include <gtest/gtest.h>

#include "spots/decodetext.h"
#include "tests/tablerows.h"

namespace spots {
namespace {

struct DecodeRow {
    const char* text;
    const char* call;  // empty: no spot
    const char* grid = "";
    bool cq = false;
};
using tablerows::PrintTo;

// clang-format off
const DecodeRow kDecodes[] = {
    {"CQ DL1ABC JO62", "DL1ABC", "JO62", true},
    {"CQ DX DL1ABC JO62", "DL1ABC", "JO62", true},
    {"CQ NA W1AW FN31", "W1AW", "FN31", true},
    {"CQ POTA W1AW FN31", "W1AW", "FN31", true},
    {"CQ 290 K1ABC FN42", "K1ABC", "FN42", true},
    {"CQ W1AW", "W1AW", "", true},
    {"CQ EA8/DL1ABC", "EA8/DL1ABC", "", true},
    // The grid is the second call's, the sender's.
    {"DL1ABC W1AW FN31", "W1AW", "FN31"},
    {"<...> W1AW FN31", "W1AW", "FN31"},
    {"DL1ABC W1AW", "W1AW"},
    {"DL1ABC W1AW -12", "W1AW"},
    {"DL1ABC W1AW R+05", "W1AW"},
    {"DL1ABC W1AW RRR", "W1AW"},
    {"DL1ABC W1AW RR73", "W1AW"},
    {"DL1ABC W1AW 73", "W1AW"},
    // Never a grid or a call: RR73, 73, reports, hashed calls, free text.
    {"CQ DL1ABC RR73", ""},
    {"DL1ABC RR73", ""},
    {"W1AW 73", ""},
    {"DL1ABC <W1AW> FN31", ""},
    {"CQ <PJ4/K1ABC>", ""},
    {"CQ <PJ4/K1ABC> FN31", ""},
    {"CQ DX JO62", ""},
    {"TNX 73 GL", ""},
    {"DL1ABC W1AW HELLO", ""},
    {"DL1ABC W1AW FN31 X", ""},
    {"CQ", ""},
    {"", ""},
};
// clang-format on

class DecodeTexts : public testing::TestWithParam<DecodeRow> {};

TEST_P(DecodeTexts, SenderAndItsGrid) {
    const DecodeRow& row = GetParam();
    const std::optional<DecodeSender> sender = ReadDecodeText(row.text);
    ASSERT_EQ(sender.has_value(), *row.call != '\0');
    if (!sender) return;
    EXPECT_EQ(sender->Call, row.call);
    EXPECT_EQ(sender->Grid, row.grid);
    EXPECT_EQ(sender->Cq, row.cq);
}

INSTANTIATE_TEST_SUITE_P(Messages, DecodeTexts, testing::ValuesIn(kDecodes),
                         tablerows::RowName<DecodeRow>);

}  // namespace
}  // namespace spots
