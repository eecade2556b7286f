// Serials of written draw lists, unique in the process so that a reader never mistakes another
// writer's list for the one it holds.
#include "engine/DrawChanges.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

void DrawChanges::finish(std::size_t count, bool changed) {
    writing_.resize(count, 0);
    if (changed) {
        kept_.swap(writing_);
        since_ = serial_;
        serial_ = nextSerial();
    }
}

}  // namespace engine
