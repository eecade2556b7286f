// Fetching starts with the engine's run and ends with it.
#include "backend/sdl/FetchTransport.h"

namespace engine {

void FetchTransport::startDelivering(Dispatcher& dispatcher) {
    if (!url_.empty())
        fetcher_ = std::make_unique<RemoteConfigFetcher>(url_, dispatcher);
}

}  // namespace engine
