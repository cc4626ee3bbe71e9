#include "spots/spot.h"

#include "engine/extendedlocator.h"

namespace spots {

namespace {

struct Band {
    double FromKhz, ToKhz;
    std::string_view Name;
};

// IARU allocations, widened to the widest region.
constexpr Band kBands[] = {
    {135.7, 137.8, "2200m"},
    {472, 479, "630m"},
    {1800, 2000, "160m"},
    {3500, 4000, "80m"},
    {5250, 5450, "60m"},
    {7000, 7300, "40m"},
    {10100, 10150, "30m"},
    {14000, 14350, "20m"},
    {18068, 18168, "17m"},
    {21000, 21450, "15m"},
    {24890, 24990, "12m"},
    {28000, 29700, "10m"},
    {50000, 54000, "6m"},
    {70000, 71000, "4m"},
    {144000, 148000, "2m"},
    {420000, 450000, "70cm"},
    {1240000, 1300000, "23cm"},
    {2300000, 2450000, "13cm"},
    {10489500, 10490000, "QO-100"},
};

bool Letter(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view BandName(double khz) {
    for (const Band& b : kBands)
        if (khz >= b.FromKhz && khz <= b.ToKhz) return b.Name;
    return {};
}

bool IsSpotCall(std::string_view text) {
    if (text.size() < 3 || text.size() > 15 || text.front() == '/' || text.back() == '/')
        return false;
    bool letter = false, digit = false;
    char previous = 0;
    for (char c : text) {
        if (c == '/' && previous == '/') return false;
        if (!Letter(c) && !Digit(c) && c != '/') return false;
        letter |= Letter(c);
        digit |= Digit(c);
        previous = c;
    }
    // RR73 is a locator's shape too; a grid in a call's place is a grid.
    if (!letter || !digit || text == "RR73") return false;
    return !((text.size() == 4 || text.size() == 6) && qthber::IsMaidenheadAnyLength(text));
}

}  // namespace spots
