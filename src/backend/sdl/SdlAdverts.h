// The desktop's two advert networks: house adverts loaded on a worker in a short real time,
// filled and failing at rates read from the stored settings, shown as a full-screen layer,
// and the banner at the top of the canvas.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backend/sdl/AdvertOverlay.h"
#include "backend/sdl/HouseAdverts.h"
#include "engine/backend/AdvertNetworks.h"
#include "engine/backend/Clock.h"
#include "engine/backend/DrawList.h"
#include "engine/backend/InputEvents.h"

namespace engine {

class SdlAdverts : public AdvertNetworks {
  public:
    // Stored settings, each a share from 0 to 1: how many loads find an advert, how many shows
    // fail. Anything else there is said once and the default used.
    static constexpr const char* kPrimaryFillRate = "ADS_PRIMARY_FILL_RATE";
    static constexpr const char* kPrimaryFailureRate = "ADS_PRIMARY_FAILURE_RATE";
    static constexpr const char* kVideoFillRate = "ADS_VIDEO_FILL_RATE";
    static constexpr const char* kVideoFailureRate = "ADS_VIDEO_FAILURE_RATE";
    // How long a load takes, and how long the video network waits before loading a placement
    // again after a load found nothing.
    static constexpr double kLoadSeconds = 0.8;
    static constexpr double kRetrySeconds = 5.0;
    // The video network's placements, as its configuration lists them; the first is the default.
    static constexpr const char* kPlacements[] = {"video", "rewardedVideo"};
    // The banner's network units to canvas units: the canvas is 360 units of a phone wide.
    static constexpr float kBannerScale = 1080.0f / 360.0f;

    // Shows and loads are timed on `clock`.
    explicit SdlAdverts(const Clock& clock);
    SdlAdverts(const SdlAdverts&) = delete;
    SdlAdverts& operator=(const SdlAdverts&) = delete;
    ~SdlAdverts() override;

    // Loads asked for from now on wait until firstFrameShown(): their worker starts then, since
    // a thread made while others open libraries waits for them, and the window's first frame
    // with it. Without this the worker starts with the first load.
    void holdLoadsUntilFirstFrame() { held_ = true; }
    void firstFrameShown();

    void start(AdNetwork network, const std::string& identifier) override;
    int open(AdNetwork network, AdFormat format, const std::string& unit) override;
    void load(int slot) override;
    bool isReady(int slot) const override;
    void show(int slot) override;
    void close(int slot) override;
    void poll(std::vector<AdEvent>& events) override;

    // While an advert is up it takes the pointer and the keys: true when it took `event`.
    bool takeInput(const PlatformEvent& event, double now);
    // Takes out of `events`, from `first` on, the pointer and key events an advert on show takes.
    void takeInputFrom(std::vector<PlatformEvent>& events, std::size_t first, double now);
    // What goes over the game's picture this frame: the banner and the advert layer. True when
    // that differs from the last frame's.
    bool overlayItems(std::vector<DrawItem>& items, double now);
    // The game's list with those over it, as the screen shows it this frame; `changed` when the
    // game's list or the overlay changed.
    const DrawList& over(const DrawList& game, double now);
    // The list over() gave last, for drawing it whole again.
    const DrawList& lastOver() const { return composed_; }

  private:
    struct Slot {
        AdNetwork network;
        AdFormat format;
        std::string placement;  // video placements
        bool open = true;
        bool loaded = false;
        int serial = 0;  // of the load under way; an older one's outcome is dropped
        std::size_t advert = 0;
    };
    struct Placement {
        bool loaded = false;
        bool loading = false;
        double retryAt = -1;
        int serial = 0;
        std::size_t advert = 0;
    };
    struct Job {
        int slot;  // -1 for a placement
        std::string placement;
        int serial;
        bool fills;
        std::string picture;
        std::chrono::steady_clock::time_point readyAt;
    };
    struct Outcome {
        Job job;
        bool loaded;
        std::string message;
    };

    float rate(const char* key, float fallback);
    bool chance(float share);
    void loadPlacement(const std::string& name);
    void enqueue(Job job);
    void startWorker();
    void work();
    void apply(const Outcome& outcome, std::vector<AdEvent>& events, double now);
    void endShow(AdResult result, std::vector<AdEvent>& events);

    const Clock& clock_;
    HouseCatalogue catalogue_;
    const std::vector<HouseAdvert>& adverts_ = catalogue_.adverts;
    std::size_t nextAdvert_ = 0;
    std::vector<Slot> slots_;
    std::map<std::string, Placement> placements_;
    bool videoStarted_ = false;
    std::vector<AdEvent> queued_;
    AdvertOverlay overlay_;
    int shownSlot_ = -1;
    bool bannerShown_ = false;
    std::vector<DrawItem> lastItems_;
    std::vector<DrawItem> overlayItems_;
    DrawList composed_;
    std::vector<std::string> warned_;
    std::mt19937 random_{std::random_device{}()};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
    std::vector<Outcome> outcomes_;
    bool stopping_ = false;
    bool held_ = false;
    std::thread worker_;  // from the first load, or the first frame when held
};

}  // namespace engine
