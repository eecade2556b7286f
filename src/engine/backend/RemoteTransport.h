// The backend's way in for the remote configuration: a fetch on the desktop, the script's lines
// headless.
#pragma once

namespace engine {

class Dispatcher;

class RemoteTransport {
  public:
    virtual ~RemoteTransport() = default;
    // The engine starts it at launch, on the main thread; from then on each good document is
    // posted to `dispatcher`, where it is handed to RemoteConfig::deliver.
    virtual void startDelivering(Dispatcher& dispatcher) = 0;
    // When the engine ends: returns once nothing more is posted.
    virtual void stopDelivering() = 0;
};

}  // namespace engine
