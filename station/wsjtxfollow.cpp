#include "station/wsjtxfollow.h"

#include <algorithm>
#include <cctype>

#include "engine/extendedlocator.h"
#include "station/callsignshape.h"

namespace station {

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// WSJT-X exchanges 4-character grids and keeps 6 where the user typed them; anything else in the
// field (a half-typed grid) is no target.
std::string UsableGrid(const std::string& grid) {
    if ((grid.size() != 4 && grid.size() != 6) || !qthber::IsMaidenheadAnyLength(grid)) return {};
    return Upper(grid);
}

}  // namespace

FollowTarget WsjtxFollower::Target() const {
    // A call still being typed is not named beside a grid that came whole.
    std::string note = "WSJT-X:";
    for (const std::string& part : {IsCompleteCallsign(call_) ? call_ : std::string(), grid_})
        if (!part.empty()) note += ' ' + part;
    return {grid_.empty() ? call_ : grid_, note, grid_.empty()};
}

std::optional<FollowTarget> WsjtxFollower::OnStatus(const WsjtxStatus& status,
                                                    FollowClock::time_point now) {
    const std::string call = Upper(status.DxCall);
    const std::string grid = UsableGrid(status.DxGrid);
    // Only a change of the sender's own DX counts, so two instances never take turns.
    const auto same =
        std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.Id == status.Id; });
    const bool unchanged = same != seen_.end() && same->Call == call && same->Grid == grid;
    if (same != seen_.end()) seen_.erase(same);
    constexpr std::size_t kInstances = 8;
    if (seen_.size() >= kInstances) seen_.erase(seen_.begin());
    seen_.push_back({status.Id, call, grid});
    if (unchanged) return std::nullopt;
    if (call == call_ && grid == grid_) return std::nullopt;  // a Status for something else
    const bool callChanged = call != call_;
    call_ = call;
    grid_ = grid;
    if (!grid_.empty() && grid_ != actedGrid_) {
        // A grid comes whole (from a decode or the log): it is acted on at once. The call beside
        // it still settles, so that a later whole call updates the note.
        actedGrid_ = grid_;
        if (IsCompleteCallsign(call_)) actedCall_ = call_;
        due_.reset();
        if (call_ != actedCall_ && !call_.empty()) due_ = now + settle_;
        return Target();
    }
    if (callChanged) {
        due_.reset();
        if (!call_.empty() && call_ != actedCall_) due_ = now + settle_;
    }
    return std::nullopt;
}

std::optional<FollowTarget> WsjtxFollower::OnDue(FollowClock::time_point now) {
    if (!due_ || now < *due_) return std::nullopt;
    due_.reset();
    if (!IsCompleteCallsign(call_) || call_ == actedCall_) return std::nullopt;
    actedCall_ = call_;
    actedGrid_ = grid_;
    return Target();
}

}  // namespace station
