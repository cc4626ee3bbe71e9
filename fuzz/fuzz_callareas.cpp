// Any bytes as a table of call areas (a user's own ~/.config/qth/callareas.dat): the reader must
// refuse or accept without crashing or reading out of bounds; what it accepts must hold centres
// on the map, and every call made from the input must find an area of its own entity or none.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "callsign/callareas.h"
#include "callsign/callareasource.h"

using namespace callsign;

static void Check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size > kMaxCallAreaFileBytes) return 0;  // the loader refuses these unread
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    CallAreaTable table;
    CallAreaFault fault;
    if (!table.Parse(text, fault)) {
        Check(fault.Line >= 1 && !fault.What.empty() && table.Areas.empty());
        return 0;
    }
    for (const CallArea& area : table.Areas) {
        Check(area.Centre.Lat >= -90 && area.Centre.Lat <= 90);
        Check(area.Centre.Lon >= -180 && area.Centre.Lon <= 180);
        Check(!area.EntityPrefix.empty() && !area.Name.empty());
    }
    // Every run of call characters in the input, and its portable forms, as a call of each
    // entity the table names (once each, so that a large table stays quick to try).
    std::vector<Entity> entities;
    for (const CallArea& area : table.Areas) {
        if (std::none_of(entities.begin(), entities.end(),
                         [&](const Entity& e) { return e.MainPrefix == area.EntityPrefix; })) {
            entities.emplace_back().MainPrefix = area.EntityPrefix;
        }
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size && !table.Areas.empty(); ++i) {
        const bool callChar = i < size && (std::isalnum(bytes[i]) || bytes[i] == '/');
        if (callChar) continue;
        const std::string word(text.substr(start, i - start));
        start = i + 1;
        if (word.empty()) continue;
        for (const Entity& entity : entities) {
            for (const std::string& call : {word, word + "/7", "W6/" + word, word + "/4/P"}) {
                const CallArea* area = table.Find(entity, call);
                if (area == nullptr) continue;
                Check(area >= table.Areas.data() && area < table.Areas.data() + table.Areas.size());
                Check(area->EntityPrefix == entity.MainPrefix);
                Check(table.HasAreas(entity));
            }
        }
    }
    return 0;
}
