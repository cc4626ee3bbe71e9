// Any bytes as a country file (and as the cty.csv beside it): the reader must refuse or accept
// without crashing, hanging or reading out of bounds; what it accepts must hold only entries that
// lead to an entity, with positions on the map, and calls made from the input must look up.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "callsign/countryfile.h"
#include "callsign/lookup.h"

using namespace callsign;

static void Check(bool condition) {
    if (!condition) std::abort();
}

static void CheckMatch(const CountryData& data, const Match* m) {
    if (m == nullptr) return;
    Check(m->EntityIndex < data.Entities.size());
    Check(m->Position.Lat >= -90 && m->Position.Lat <= 90);
    Check(m->Position.Lon >= -180 && m->Position.Lon <= 180);
    Check(m->Cq >= 1 && m->Cq <= 40 && m->Itu >= 1 && m->Itu <= 90);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size > kMaxCountryFileBytes) return 0;  // the loader refuses these unread
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    CountryData data;
    ParseFault fault;
    if (!ParseCountryFile(text, data, fault)) {
        Check(fault.Line >= 1 && !fault.What.empty());
        return 0;
    }
    Check(!data.Entities.empty());
    ReadDxccNumbers(text, data);
    // Every run of call characters in the input, and its portable forms, as a callsign.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        const bool callChar = i < size && (std::isalnum(bytes[i]) || bytes[i] == '/');
        if (callChar) continue;
        const std::string_view word = text.substr(start, i - start);
        start = i + 1;
        if (word.empty() || word.size() > kMaxCallsignLength) continue;
        for (const std::string& call :
             {std::string(word), std::string(word) + "/P", "EA8/" + std::string(word),
              std::string(word) + "/4", std::string(word) + "/MM"}) {
            const CallLookup r = LookUpCallsign(data, call);
            Check((r.Status == CallStatus::Found) == (r.Entry != nullptr));
            CheckMatch(data, r.Entry);
        }
        CheckMatch(data, data.FindExact(word));
        CheckMatch(data, data.FindLongestPrefix(word));
    }
    return 0;
}
