/*
 * Turns the primary network's slot events into callbacks on interstitials, banners and the
 * rewarded video. Each advert opens its slot with a handler that captures its own address, so it
 * must not move while the slot is open. Loading and showing go straight to the networks by slot
 * number; what came of them arrives later through the handler.
 */
#include "engine/ads/PrimaryAds.h"

#include "engine/ads/AdvertSlots.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
using Kind = AdEvent::Kind;

// The rewarded video grants the house's thanks: nothing the game counts.
const Reward kHouseReward{"thanks", 1};
}  // namespace

void AdEvents::deliver(const AdEvent& event) {
    switch (event.kind) {
        case Kind::Loaded:
            loaded.invoke();
            break;
        case Kind::FailedToLoad:
            failedToLoad.invoke(event.message);
            break;
        case Kind::Opening:
            opening.invoke();
            break;
        case Kind::Closed:
            closed.invoke();
            break;
        case Kind::LeavingApplication:
            leavingApplication.invoke();
            break;
        // Dropped for interstitials and banners; the rewarded video takes both in handle() before
        // it calls this.
        case Kind::Started:
        case Kind::Rewarded:
            break;
    }
}

InterstitialAd::InterstitialAd(AdvertSlots& slots, const std::string& unitId)
    : slots_(slots), slotsLife_(slots.life()) {
    slot_ = slots_.open(AdNetwork::Primary, AdFormat::Interstitial, unitId,
                        [this](const AdEvent& event) { deliver(event); });
}

InterstitialAd::~InterstitialAd() {
    // Once the slots are gone, slots_ refers to a dead object, so destroy() must not run at all.
    if (!slotsLife_.expired())
        destroy();
}

void InterstitialAd::load(const AdRequest& /*request*/) {
    if (!isDestroyed())
        slots_.networks().load(slot_);
}

bool InterstitialAd::isLoaded() const {
    return !isDestroyed() && slots_.networks().isReady(slot_);
}

void InterstitialAd::show() {
    if (!isDestroyed())
        slots_.networks().show(slot_);
}

void InterstitialAd::destroy() {
    if (isDestroyed())
        return;
    slots_.close(slot_);
    slot_ = -1;
}

void RewardedVideoAd::load(const AdRequest& /*request*/, const std::string& unitId) {
    // A slot is tied to one unit. With slot 7 open for unit A, loading A again reuses 7; loading B
    // closes 7, which also silences its events still waiting, and opens a new slot.
    if (slot_ >= 0 && unitId != unitId_) {
        slots_.close(slot_);
        slot_ = -1;
    }
    if (slot_ < 0) {
        unitId_ = unitId;
        slot_ = slots_.open(AdNetwork::Primary, AdFormat::RewardedVideo, unitId,
                            [this](const AdEvent& event) { handle(event); });
    }
    slots_.networks().load(slot_);
}

bool RewardedVideoAd::isLoaded() const {
    return slot_ >= 0 && slots_.networks().isReady(slot_);
}

void RewardedVideoAd::show() {
    if (slot_ >= 0)
        slots_.networks().show(slot_);
}

void RewardedVideoAd::handle(const AdEvent& event) {
    if (event.kind == Kind::Started)
        started.invoke();
    else if (event.kind == Kind::Rewarded)
        rewarded.invoke(kHouseReward);
    else
        deliver(event);
}

BannerView::BannerView(AdvertSlots& slots, const std::string& unitId, AdSize size,
                       AdPosition position)
    : slots_(slots), size_(size), position_(position) {
    slot_ = slots_.open(AdNetwork::Primary, AdFormat::Banner, unitId,
                        [this](const AdEvent& event) { deliver(event); });
}

BannerView::~BannerView() {
    slots_.close(slot_);
}

void BannerView::load(const AdRequest& /*request*/) {
    slots_.networks().load(slot_);
}

// The rewarded video is built from slots_, so slots_ has to be declared before it in the class.
PrimaryAds::PrimaryAds(Engine& engine)
    : slots_(engine.module<AdvertSlots>()), rewardedVideo_(slots_) {}

PrimaryAds& PrimaryAds::current() {
    return Engine::current().module<PrimaryAds>();
}

void PrimaryAds::initialize(const std::string& applicationId) {
    slots_.networks().start(AdNetwork::Primary, applicationId);
}

std::unique_ptr<InterstitialAd> PrimaryAds::createInterstitial(const std::string& unitId) {
    return std::make_unique<InterstitialAd>(slots_, unitId);
}

BannerView& PrimaryAds::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    // Held by pointer, so that adding banners leaves the earlier ones in place: their handlers and
    // the references returned here point at them.
    banners_.push_back(std::make_unique<BannerView>(slots_, unitId, size, position));
    return *banners_.back();
}

}  // namespace engine
