// The pile operations, each under the pile's own lock.
#include "table/CardsOwner.h"

#include "engine/core/Trace.h"
#include "engine/tween/Tween.h"
#include "table/ListExtension.h"
#include "table/TableTrace.h"

namespace brisko {

// A pile keeps its cards in a list behind a lock and mirrors the list's size and top card in two
// atomics for readers that skip the lock. Enqueue, Dequeue and Shuffle change the list and call
// publish before they let the lock go, so a new operation on the list must do the same.
void CardsOwner::onCreate() {
    BriskoPanel = sceneObject().findChild("BriskoPanel");
}

void CardsOwner::SetActiveBriskoPanel(bool value) {
    if (!BriskoPanel)
        return;
    BriskoPanel->setActive(value);
    if (TableTrace* trace = TableTrace::whileTracing())
        trace->briskoPanelShown(sceneObject().name(), value);
}

bool CardsOwner::isBriskoPanelShown() const {
    return BriskoPanel && BriskoPanel->isActiveSelf();
}

bool CardsOwner::HasCard() const {
    return Count() > 0;
}

int CardsOwner::Count() const {
    return count_.load(std::memory_order_acquire);
}

void CardsOwner::publish() {
    // The top is stored before the count, so a reader that sees the count rise from 0 to 1 finds
    // the top already written. In the other order HasCard could say yes while GetLastNumber still
    // read null.
    top_.store(Cards.empty() ? nullptr : Cards.back(), std::memory_order_release);
    count_.store(static_cast<int>(Cards.size()), std::memory_order_release);
}

void CardsOwner::Enqueue(Card& card) {
    std::lock_guard guard(lock_);
    ListExtension::Enqueue(Cards, &card);
    publish();
    card.holder_ = this;
}

Card* CardsOwner::Dequeue() {
    std::lock_guard guard(lock_);
    Card* front = ListExtension::Dequeue(Cards);
    publish();
    return front;
}

void CardsOwner::Shuffle() {
    std::lock_guard guard(lock_);
    ListExtension::Shuffle(Cards);
    // The size is unchanged, but another card may now be last.
    publish();
}

int CardsOwner::GetLastNumber() const {
    return top_.load(std::memory_order_acquire)->Number;
}

void CardsOwner::Shake() {
    std::lock_guard guard(lock_);
    const Card& top = *Cards.back();
    if (top.CardRect())
        engine::Tweens::shakeLocalPosition(*top.CardRect(), 0.3f, 20.0f, 100, 90.0f, false, true);
    if (engine::Trace::enabled())
        engine::Trace::emit("shake", {{"pile", sceneObject().name()}});
}

std::vector<const Card*> CardsOwner::snapshot() const {
    std::lock_guard guard(lock_);
    return {Cards.begin(), Cards.end()};
}

}  // namespace brisko
