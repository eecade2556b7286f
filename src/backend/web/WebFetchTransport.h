// The browser's remote-configuration transport: the address fetched by the browser at launch and
// then on the desktop's schedule, nothing blocking the page's thread.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/RemoteTransport.h"

namespace engine {

class WebFetchTransport : public RemoteTransport {
  public:
    // Empty: the game has no remote configuration, and nothing is fetched. An http or https
    // address is fetched as it is; a relative one from the page's own address; any other
    // (a file: address among them) is refused with a log line.
    explicit WebFetchTransport(std::string url);
    ~WebFetchTransport() override;

    // Page's thread only, as the engine calls them.
    void startDelivering(Dispatcher& dispatcher) override;
    void stopDelivering() override;

    // What a fetch in flight and the timer for the next share with the transport; it outlives
    // the transport until the browser has called back (WebFetchTransport.cpp).
    struct Fetches;

  private:
    std::string url_;
    std::shared_ptr<Fetches> fetches_;  // while delivering
};

}  // namespace engine
