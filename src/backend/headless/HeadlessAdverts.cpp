/*
 * Plays the part of the advert networks with slots held in memory. A slot's number is its index in
 * both slots_ and open_, which grow together and never shrink. Loads settle in poll() by the fill
 * set for their kind, while show() and endShown() queue events that the next poll() hands out. At
 * most one slot, shown_, is on show at a time.
 */
#include "backend/headless/HeadlessAdverts.h"

namespace engine {

namespace {
using EventKind = AdEvent::Kind;
}

void HeadlessAdverts::setFill(AdFormat format, const std::string& placement, Fill fill) {
    fills_[{format, placement}] = fill;
}

// A kind that was never set counts as Loading, so its loads wait. The fill is looked up afresh at
// each question, so setFill() also affects loads already waiting.
HeadlessAdverts::Fill HeadlessAdverts::fillOf(const Slot& slot) const {
    const auto found = fills_.find({slot.format, slot.placement});
    return found == fills_.end() ? Fill::Loading : found->second;
}

bool HeadlessAdverts::valid(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) && open_[slot];
}

int HeadlessAdverts::open(AdNetwork /*network*/, AdFormat format, const std::string& unit) {
    Slot slot{format, {}};
    // Other formats keep an empty placement, which is the key setFill() must use for them.
    if (format == AdFormat::Placement)
        slot.placement = unit.empty() ? kDefaultPlacement : unit;
    slots_.push_back(slot);
    open_.push_back(true);
    return static_cast<int>(slots_.size()) - 1;
}

void HeadlessAdverts::load(int slot) {
    if (!valid(slot))
        return;
    slots_[slot].loading = true;
    slots_[slot].loaded = false;
}

bool HeadlessAdverts::isReady(int slot) const {
    if (!valid(slot) || fillOf(slots_[slot]) != Fill::Ready)
        return false;
    // The video network loads its placements by itself.
    return slots_[slot].format == AdFormat::Placement || slots_[slot].loaded;
}

void HeadlessAdverts::show(int slot) {
    if (!valid(slot))
        return;
    // A refused show still gets a Closed event, with Failed and no Opening before it; the advert
    // already on show is untouched.
    if (shown_ >= 0 || !isReady(slot)) {
        queued_.push_back({slot, EventKind::Closed, AdResult::Failed, {}});
        return;
    }
    shown_ = slot;
    // One load serves one show, except for placements, whose readiness ignores this flag.
    slots_[slot].loaded = false;
    queued_.push_back({slot, EventKind::Opening});
    if (slots_[slot].format == AdFormat::RewardedVideo)
        queued_.push_back({slot, EventKind::Started});
}

bool HeadlessAdverts::endShown(AdResult result) {
    if (shown_ < 0)
        return false;
    // The reward is queued before Closed, so it is delivered first.
    if (slots_[shown_].format == AdFormat::RewardedVideo && result == AdResult::Finished)
        queued_.push_back({shown_, EventKind::Rewarded});
    queued_.push_back({shown_, EventKind::Closed, result, {}});
    shown_ = -1;
    return true;
}

void HeadlessAdverts::close(int slot) {
    if (!valid(slot))
        return;
    // Events still queued for this slot are dropped by poll(), and no Closed event follows.
    open_[slot] = false;
    if (shown_ == slot)
        shown_ = -1;
}

void HeadlessAdverts::poll(std::vector<AdEvent>& events) {
    for (AdEvent& event : queued_)
        if (valid(event.slot))
            events.push_back(std::move(event));
    queued_.clear();
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& slot = slots_[i];
        if (!open_[i] || !slot.loading || fillOf(slot) == Fill::Loading)
            continue;
        slot.loading = false;
        slot.loaded = fillOf(slot) == Fill::Ready;
        if (slot.loaded)
            events.push_back({i, EventKind::Loaded});
        else
            events.push_back({i, EventKind::FailedToLoad, AdResult::Failed, "no fill"});
    }
}

}  // namespace engine
