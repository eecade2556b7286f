// The desktop's remote-configuration transport: the address fetched while the engine runs.
#pragma once

#include <memory>
#include <string>

#include "backend/sdl/RemoteConfigFetcher.h"
#include "engine/backend/RemoteTransport.h"

namespace engine {

class FetchTransport : public RemoteTransport {
  public:
    // Empty: the game has no remote configuration, and nothing is fetched.
    explicit FetchTransport(std::string url) : url_(std::move(url)) {}

    void startDelivering(Dispatcher& dispatcher) override;
    void stopDelivering() override { fetcher_.reset(); }

  private:
    std::string url_;
    std::unique_ptr<RemoteConfigFetcher> fetcher_;  // while delivering
};

}  // namespace engine
