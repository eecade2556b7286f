// The headless advert networks: what each kind of advert's loads and readiness give is set from
// outside (the script), and an advert on show stays there until told how it ended.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/AdvertNetworks.h"

namespace engine {

class HeadlessAdverts : public AdvertNetworks {
  public:
    enum class Fill { Loading, Ready, Fail };
    // What the video network shows when no placement is named.
    static constexpr const char* kDefaultPlacement = "video";

    // From now on: a load of that kind completes (Ready, Fail) or waits (Loading), and its
    // readiness question answers true only at Ready. `placement` names a video placement; the
    // primary network's formats take an empty one.
    void setFill(AdFormat format, const std::string& placement, Fill fill);
    // Ends the advert on show; false when none is.
    bool endShown(AdResult result);
    bool isShowing() const { return shown_ >= 0; }

    // Its networks need no start: what they hold is set from outside.
    void start(AdNetwork /*network*/, const std::string& /*identifier*/) override {}
    int open(AdNetwork network, AdFormat format, const std::string& unit) override;
    void load(int slot) override;
    bool isReady(int slot) const override;
    void show(int slot) override;
    void close(int slot) override;
    // Loads settle here, one frame after they were asked for at the earliest.
    void poll(std::vector<AdEvent>& events) override;

  private:
    struct Slot {
        AdFormat format;
        std::string placement;  // video placements only
        bool loading = false;
        bool loaded = false;
    };
    using Kind = std::pair<AdFormat, std::string>;
    Fill fillOf(const Slot& slot) const;
    bool valid(int slot) const;

    std::vector<Slot> slots_;
    std::vector<bool> open_;
    std::map<Kind, Fill> fills_;
    std::vector<AdEvent> queued_;
    int shown_ = -1;
};

}  // namespace engine
