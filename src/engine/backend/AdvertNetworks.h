// The backend's two advert networks, served with house adverts of our own.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AdNetwork { Primary, Video };
// What a slot of a network holds: an interstitial advert, the primary network's shared rewarded
// video, the banner, or one placement of the video network.
enum class AdFormat { Interstitial, RewardedVideo, Banner, Placement };
// How a show ended, numbered as the video network reports it; the primary network reports every
// end as closed.
enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

struct AdEvent {
    enum class Kind {
        Loaded,
        FailedToLoad,
        Opening,
        Started,
        Rewarded,
        Closed,
        LeavingApplication
    };
    AdEvent() = default;
    AdEvent(int slotOf, Kind kindOf, AdResult resultOf = AdResult::Finished,
            std::string messageOf = {})
        : slot(slotOf), kind(kindOf), result(resultOf), message(std::move(messageOf)) {}
    int slot = -1;
    Kind kind = Kind::Loaded;
    AdResult result = AdResult::Finished;  // Closed only
    std::string message;                   // FailedToLoad only: why
};

// Main thread only. A slot is one advert object of a network (an interstitial, the shared
// rewarded video, the banner, a video placement; `unit` is the unit identifier or the placement,
// empty for the video network's default placement). The primary network loads when asked; the
// video network loads its placements by itself from its start. What happens later comes back
// through poll, which the engine calls once a frame.
class AdvertNetworks {
  public:
    virtual ~AdvertNetworks() = default;
    virtual void start(AdNetwork network, const std::string& identifier) = 0;
    virtual int open(AdNetwork network, AdFormat format, const std::string& unit) = 0;
    virtual void load(int slot) = 0;
    virtual bool isReady(int slot) const = 0;
    // Shows the slot's advert; a slot with nothing to show ends at once as failed.
    virtual void show(int slot) = 0;
    // The slot is gone: no more events come for it.
    virtual void close(int slot) = 0;
    virtual void poll(std::vector<AdEvent>& events) = 0;
};

}  // namespace engine
