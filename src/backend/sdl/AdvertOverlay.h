// A house advert on show on the desktop: a full-screen layer over the table with its picture,
// its lines, a countdown, and the close or skip control; it takes every pointer and key while
// it is up.
#pragma once

#include <optional>
#include <vector>

#include "backend/sdl/HouseAdverts.h"
#include "engine/backend/AdvertNetworks.h"
#include "engine/backend/DrawList.h"
#include "engine/backend/InputEvents.h"

namespace engine {

class AdvertOverlay {
  public:
    // How the advert runs: an interstitial or a rewarded video of the primary network waits out
    // its countdown and is then closed by the player; a video of the video network ends by
    // itself when its time is up, and the skippable one may be skipped after a while.
    enum class Style { Interstitial, Rewarded, SkippableVideo, RewardedVideo };

    static double lengthOf(Style style);
    static constexpr double kSkipAfter = 2.0;

    void start(const HouseAdvert& advert, Style style, double now);
    bool showing() const { return showing_; }
    // A pointer or key event while the advert is up.
    void input(const PlatformEvent& event, double now);
    // The end of the show once it came (the player closed or skipped, or the video ran out);
    // the layer is gone from then on.
    std::optional<AdResult> takeEnd(double now);
    // Appends the layer's items, drawn over everything else.
    void appendItems(std::vector<DrawItem>& items, double now) const;

    // Where the controls are, in canvas units.
    static constexpr Vec2 kCloseCenter{390.0f, 860.0f};
    static constexpr Vec2 kCloseSize{240.0f, 100.0f};
    static constexpr Vec2 kSkipCenter{330.0f, -780.0f};
    static constexpr Vec2 kSkipSize{300.0f, 110.0f};

  private:
    bool isVideo() const {
        return style_ == Style::SkippableVideo || style_ == Style::RewardedVideo;
    }
    bool canClose(double now) const;
    bool canSkip(double now) const;
    double left(double now) const;
    void end(AdResult result);

    HouseAdvert advert_;
    Style style_ = Style::Interstitial;
    double start_ = 0;
    bool showing_ = false;
    std::optional<AdResult> end_;
};

}  // namespace engine
