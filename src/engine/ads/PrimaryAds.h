// The primary advert network as the game calls it: interstitials, the one shared rewarded
// video, and banner views, each loaded by request and reporting through its events on the
// main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/AdvertNetworks.h"
#include "engine/ui/Event.h"

namespace engine {

class AdvertSlots;
class Engine;

// How an advert is asked for; the house adverts take no options, so every request is the default.
struct AdRequest {};

// A banner's size in the network's units (the standard banner is 320 x 50) and where it sits.
struct AdSize {
    int width = 320;
    int height = 50;
};
enum class AdPosition { Top, Bottom };

// What a rewarded video grants once watched to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

// The events every advert of the network reports, delivered from its slot's events.
class AdEvents {
  public:
    Event<> loaded;
    Event<std::string> failedToLoad;
    Event<> opening;
    Event<> closed;
    Event<> leavingApplication;

  protected:
    // Raises the event of `event`'s kind; other kinds are passed over.
    void deliver(const AdEvent& event);
};

// One interstitial advert: its own load, show and events. Destroying it ends them.
class InterstitialAd : public AdEvents {
  public:
    InterstitialAd(AdvertSlots& slots, const std::string& unitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    ~InterstitialAd();

    void load(const AdRequest& request);
    bool isLoaded() const;
    void show();
    // Frees the advert; nothing more is loaded, shown or reported.
    void destroy();
    bool isDestroyed() const { return slot_ < 0; }

  private:
    AdvertSlots& slots_;
    std::weak_ptr<const bool> slotsLife_;
    int slot_ = -1;
};

// The network's rewarded video: one object for the whole run, loaded for a unit at a time.
class RewardedVideoAd : public AdEvents {
  public:
    explicit RewardedVideoAd(AdvertSlots& slots) : slots_(slots) {}
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    void load(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const;
    void show();

    Event<> started;
    Event<Reward> rewarded;

  private:
    void handle(const AdEvent& event);
    AdvertSlots& slots_;
    int slot_ = -1;
    std::string unitId_;
};

// A banner view: loaded once, then on screen where it was placed for the rest of the run.
class BannerView : public AdEvents {
  public:
    BannerView(AdvertSlots& slots, const std::string& unitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView();

    void load(const AdRequest& request);
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

  private:
    AdvertSlots& slots_;
    int slot_ = -1;
    AdSize size_;
    AdPosition position_;
};

// The network itself, one per engine (Engine::module<PrimaryAds>()).
class PrimaryAds {
  public:
    explicit PrimaryAds(Engine& engine);

    // The running engine's network.
    static PrimaryAds& current();

    void initialize(const std::string& applicationId);
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
    RewardedVideoAd& rewardedVideo() { return rewardedVideo_; }
    // The network keeps its banner views for as long as it runs.
    BannerView& createBanner(const std::string& unitId, AdSize size, AdPosition position);

  private:
    AdvertSlots& slots_;
    RewardedVideoAd rewardedVideo_;
    std::vector<std::unique_ptr<BannerView>> banners_;
};

}  // namespace engine
