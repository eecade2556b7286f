/*
 * Plays an advert network from local pictures: load() and loadPlacement() queue a job, the worker
 * thread waits out a pretended delay and test-decodes the picture, and poll() applies the outcome
 * and turns it into events. show() hands an advert to the overlay, whose end poll() reports too.
 * The job and outcome queues and the stop flag are shared with the worker under mutex_; slots and
 * placements are not touched by it. Each load raises a serial number, so an outcome overtaken by a
 * newer load is dropped.
 */
#include "backend/sdl/SdlAdverts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "render/SdlImageLibrary.h"

namespace engine {

namespace {
using Kind = AdEvent::Kind;

// Whether the picture decodes. An SVG is drawn at a stamp's size: at its own, a whole-canvas
// picture would cost 8 MB, which the worker's heap keeps for good.
bool decodes(const std::string& picture) {
    const auto bytes = Files::readAll(Resources::pathOf(picture));
    // SDL_image leaks its buffer on an empty SVG; nothing empty is a picture anyway.
    const SdlImageLibrary* image = SdlImageLibrary::get();
    if (!bytes || bytes->empty() || !image)
        return false;
    // The stream only points into `bytes`, which must outlive the decoding. Both loaders are told
    // not to close it, hence the one SDL_RWclose below.
    SDL_RWops* data = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    const bool svg = picture.size() >= 4 && picture.compare(picture.size() - 4, 4, ".svg") == 0;
    SDL_Surface* surface = svg ? image->LoadSizedSVG_RW(data, 16, 16) : image->Load_RW(data, 0);
    SDL_RWclose(data);
    SDL_FreeSurface(surface);
    return surface != nullptr;
}

AdvertOverlay::Style styleOf(AdFormat format, const std::string& placement) {
    switch (format) {
        case AdFormat::RewardedVideo:
            return AdvertOverlay::Style::Rewarded;
        case AdFormat::Placement:
            // The first name in kPlacements is the skippable one; any other placement counts as
            // rewarded.
            return placement == SdlAdverts::kPlacements[0] ? AdvertOverlay::Style::SkippableVideo
                                                           : AdvertOverlay::Style::RewardedVideo;
        case AdFormat::Interstitial:
        case AdFormat::Banner:
            break;
    }
    return AdvertOverlay::Style::Interstitial;
}
std::chrono::steady_clock::time_point loadEnds() {
    // kLoadSeconds goes through a double duration, so a fraction of a second survives until the
    // cast to the clock's own ticks.
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(SdlAdverts::kLoadSeconds));
}
}  // namespace

SdlAdverts::SdlAdverts(const Clock& clock) : clock_(clock), catalogue_(HouseAdverts::load()) {}

SdlAdverts::~SdlAdverts() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that the worker cannot check the flag, miss the notification and
        // then sleep on. A decode already running is finished before the join returns.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void SdlAdverts::firstFrameShown() {
    // Jobs queued before this call have waited without a thread; the worker started here finds
    // them in jobs_.
    held_ = false;
    startWorker();
}

void SdlAdverts::startWorker() {
    if (!worker_.joinable())
        worker_ = std::thread([this] { work(); });
}

// A missing key gives the fallback silently. A stored 1.5 or a text gives it too, with one warning
// per key for the life of this object.
float SdlAdverts::rate(const char* key, float fallback) {
    if (!Settings::hasKey(key))
        return fallback;
    // NaN is no share and no stored number: it marks a value of another type.
    const float value = Settings::getFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (value >= 0.0f && value <= 1.0f)
        return value;
    if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        const std::string stored = Settings::values()[key].dump();
        Log::warning(std::string("the stored setting ") + key + " is " + stored +
                     (std::isnan(value) ? ", not a number" : ", not a share from 0 to 1") +
                     ": using " + std::to_string(fallback));
    }
    return fallback;
}

bool SdlAdverts::chance(float share) {
    // The draw lies in [0, 1) and must be below the share, so 0 never passes and 1 does.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < share;
}

// The house networks need no identifier.
void SdlAdverts::start(AdNetwork network, const std::string& /*identifier*/) {
    // Only the video network loads by itself, and only on its first start; slots of other formats
    // wait for load().
    if (network != AdNetwork::Video || videoStarted_)
        return;
    videoStarted_ = true;
    for (const char* name : kPlacements)
        loadPlacement(name);
}

int SdlAdverts::open(AdNetwork network, AdFormat format, const std::string& unit) {
    Slot slot{network, format, {}};
    if (format == AdFormat::Placement)
        slot.placement = unit.empty() ? kPlacements[0] : unit;
    slots_.push_back(slot);
    // The handle is the slot's index. Slots are never erased, only marked closed, so handles given
    // out earlier stay valid.
    return static_cast<int>(slots_.size()) - 1;
}

void SdlAdverts::enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    if (!held_)
        startWorker();
    wake_.notify_all();
}

// Every load takes the next house advert, so that a maintainer sees each of them in turn.
void SdlAdverts::load(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[slot].open)
        return;
    Slot& s = slots_[slot];
    s.loaded = false;
    // Raised before the job is queued: the outcome of an earlier load of this slot no longer
    // matches and is ignored by apply().
    ++s.serial;
    const bool fills = !adverts_.empty() && chance(rate(kPrimaryFillRate, 1.0f));
    // The counter is shared with loadPlacement(). With 3 adverts and a counter of 4 this takes
    // advert 1 and leaves the counter at 5.
    s.advert = adverts_.empty() ? 0 : nextAdvert_++ % adverts_.size();
    const std::string picture = s.format == AdFormat::Banner ? HouseAdverts::kBanner
                                : adverts_.empty()           ? std::string()
                                                             : adverts_[s.advert].picture;
    enqueue({slot, {}, s.serial, fills, picture, loadEnds()});
}

void SdlAdverts::loadPlacement(const std::string& name) {
    Placement& p = placements_[name];
    p.loaded = false;
    p.loading = true;
    // Cancels a retry that was due, since this load replaces it.
    p.retryAt = -1;
    ++p.serial;
    const bool fills = !adverts_.empty() && chance(rate(kVideoFillRate, 1.0f));
    p.advert = adverts_.empty() ? 0 : nextAdvert_++ % adverts_.size();
    // Slot -1 tells apply() that the outcome belongs to the named placement instead of a slot.
    enqueue({-1, name, p.serial, fills,
             adverts_.empty() ? std::string() : adverts_[p.advert].picture, loadEnds()});
}

bool SdlAdverts::isReady(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[slot].open)
        return false;
    const Slot& s = slots_[slot];
    if (s.format != AdFormat::Placement)
        return s.loaded;
    // Readiness belongs to the placement, so two slots opened on the same one become ready
    // together.
    const auto found = placements_.find(s.placement);
    return found != placements_.end() && found->second.loaded;
}

void SdlAdverts::show(int slot) {
    const double now = clock_.now();
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[slot].open)
        return;
    Slot& s = slots_[slot];
    const bool video = s.network == AdNetwork::Video;
    const bool fails = chance(rate(video ? kVideoFailureRate : kPrimaryFailureRate, 0.0f));
    if (overlay_.showing() || !isReady(slot) || fails) {
        // A refused show still ends in a Closed event, so the game gets its answer from the next
        // poll() as it would after a real show.
        queued_.push_back({slot, Kind::Closed, AdResult::Failed, {}});
        if (video && !overlay_.showing())
            loadPlacement(s.placement);
        return;
    }
    std::size_t advert = s.advert;
    if (video) {
        Placement& p = placements_[s.placement];
        advert = p.advert;
        // One load pays for one show: the placement is used up here and loaded again when the
        // overlay ends.
        p.loaded = false;
    }
    s.loaded = false;
    shownSlot_ = slot;
    overlay_.start(adverts_[advert], styleOf(s.format, s.placement), now);
    queued_.push_back({slot, Kind::Opening});
    if (s.format == AdFormat::RewardedVideo || s.placement == kPlacements[1])
        queued_.push_back({slot, Kind::Started});
}

void SdlAdverts::close(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()))
        return;
    // From here load(), isReady() and show() turn the slot away, and apply() drops any outcome
    // still on its way.
    slots_[slot].open = false;
    // The layer stays up: the player still ends it, but nobody hears how.
    if (shownSlot_ == slot)
        shownSlot_ = -1;
}

void SdlAdverts::work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        Job job = std::move(jobs_.front());
        // The job leaves the queue before its wait, and jobs run in order. Two queued together are
        // due at nearly the same time, so the second hardly waits again.
        jobs_.erase(jobs_.begin());
        // A load takes a short real time, as a network's would; ending the program cuts it.
        if (wake_.wait_until(lock, job.readyAt, [this] { return stopping_; }))
            break;
        // Decoding runs unlocked, so enqueue() and poll() are not held up by a slow picture.
        lock.unlock();
        Outcome outcome{job, false, {}};
        if (job.picture.empty()) {
            outcome.message = "no house advert to serve";
        } else if (!job.fills) {
            outcome.message = "no fill";
        } else if (decodes(job.picture)) {
            outcome.loaded = true;
        } else {
            outcome.message = "cannot read or decode " + job.picture;
        }
        lock.lock();
        outcomes_.push_back(std::move(outcome));
    }
    // SDL keeps this thread's error text until told: the worker is not SDL's own thread.
    SDL_TLSCleanup();
}

void SdlAdverts::apply(const Outcome& outcome, std::vector<AdEvent>& events, double now) {
    // Only a picture that fails to decode is logged as an error; no fill and an empty catalogue
    // are ordinary answers.
    if (!outcome.loaded && outcome.job.fills && !outcome.job.picture.empty())
        Log::error(outcome.message);
    if (outcome.job.slot < 0) {
        Placement& p = placements_[outcome.job.placement];
        if (outcome.job.serial != p.serial)
            return;
        p.loading = false;
        p.loaded = outcome.loaded;
        // poll() starts the next attempt once kRetrySeconds have passed.
        if (!outcome.loaded)
            p.retryAt = now + kRetrySeconds;
        return;
    }
    Slot& s = slots_[outcome.job.slot];
    if (!s.open || outcome.job.serial != s.serial)
        return;
    s.loaded = outcome.loaded;
    // A loaded banner stays on screen for the rest of the run.
    if (s.format == AdFormat::Banner && outcome.loaded)
        bannerShown_ = true;
    if (outcome.loaded)
        events.push_back({outcome.job.slot, Kind::Loaded});
    else
        events.push_back({outcome.job.slot, Kind::FailedToLoad, AdResult::Failed, outcome.message});
}

void SdlAdverts::endShow(AdResult result, std::vector<AdEvent>& events) {
    const int slot = shownSlot_;
    shownSlot_ = -1;
    if (slot < 0)
        return;
    const Slot& s = slots_[slot];
    // The reward goes out ahead of Closed, and only for a show watched to its end.
    if (result == AdResult::Finished &&
        (s.format == AdFormat::RewardedVideo || s.placement == kPlacements[1]))
        events.push_back({slot, Kind::Rewarded});
    events.push_back({slot, Kind::Closed, result, {}});
}

void SdlAdverts::poll(std::vector<AdEvent>& events) {
    const double now = clock_.now();
    for (AdEvent& event : queued_)
        events.push_back(std::move(event));
    queued_.clear();
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; the outcomes are applied after it is released.
        outcomes.swap(outcomes_);
    }
    for (const Outcome& outcome : outcomes)
        apply(outcome, events, now);
    if (auto result = overlay_.takeEnd(now)) {
        // Copied first, because endShow() resets shownSlot_ to -1.
        const int slot = shownSlot_;
        endShow(*result, events);
        // The video network has the next advert of the placement on its way at once.
        if (slot >= 0 && slots_[slot].format == AdFormat::Placement)
            loadPlacement(slots_[slot].placement);
    }
    // loadPlacement() finds each name already in the map and inserts nothing, so the iteration
    // stays valid.
    for (auto& [name, placement] : placements_)
        if (!placement.loading && !placement.loaded && placement.retryAt >= 0 &&
            now >= placement.retryAt)
            loadPlacement(name);
}

bool SdlAdverts::takeInput(const PlatformEvent& event, double now) {
    if (!overlay_.showing())
        return false;
    overlay_.input(event, now);
    return true;
}

void SdlAdverts::takeInputFrom(std::vector<PlatformEvent>& events, std::size_t first, double now) {
    // Events before `first` are left alone, and those that are neither pointer nor key, such as a
    // pause, still reach the game during an advert.
    events.erase(std::remove_if(events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
                                [this, now](const PlatformEvent& event) {
                                    return (std::holds_alternative<PointerEvent>(event) ||
                                            std::holds_alternative<KeyEvent>(event)) &&
                                           takeInput(event, now);
                                }),
                 events.end());
}

const DrawList& SdlAdverts::over(const DrawList& game, double now) {
    // Called before the test rather than inside it, so that the overlay's items are refreshed even
    // when the game's list has changed.
    const bool overlayChanged = overlayItems(overlayItems_, now);
    if (game.changed || overlayChanged) {
        composed_.items = game.items;
        composed_.shown = game.shown;
        // What the list records of its items holds for theirs; the overlay's are compared.
        composed_.changes = game.changes;
        composed_.items.insert(composed_.items.end(), overlayItems_.begin(), overlayItems_.end());
    }
    // With nothing changed, the list composed earlier is returned as it was, flagged unchanged.
    // The reference is to a member that the next call may overwrite.
    composed_.changed = game.changed || overlayChanged;
    return composed_;
}

bool SdlAdverts::overlayItems(std::vector<DrawItem>& items, double now) {
    items.clear();
    if (bannerShown_) {
        DrawItem banner;
        banner.kind = DrawKind::Image;
        banner.source = HouseAdverts::kBanner;
        banner.size = {320.0f * kBannerScale, 50.0f * kBannerScale};
        // The banner's edge rests on y = 960: at a height of 100 its centre would be 910.
        banner.center = {0.0f, 960.0f - banner.size.y / 2};
        items.push_back(banner);
        DrawItem caption;
        caption.kind = DrawKind::Text;
        caption.source = catalogue_.bannerCaption;
        // The text box is 160 narrower than the banner and shifted by 30, which leaves 110 free on
        // the left and 50 on the right.
        caption.center = {banner.center.x + 30.0f, banner.center.y};
        caption.size = {banner.size.x - 160.0f, banner.size.y};
        caption.fontSize = 46.0f;
        caption.color = {1.0f, 0.97f, 0.88f, 1.0f};
        items.push_back(caption);
    }
    overlay_.appendItems(items, now);
    // Compared with the items of the last change, so a still overlay causes no repaint.
    const bool changed = items != lastItems_;
    if (changed)
        lastItems_ = items;
    return changed;
}

}  // namespace engine
