// A backend: the frame's end and the faces it hands out, one job each (see the headers beside).
#pragma once

namespace engine {

class AdvertNetworks;
class AudioDevice;
class Clock;
class Display;
class EventSource;
class RemoteTransport;
class UrlOpener;

// Each face lives as long as its backend. A backend that lacks a job hands out a face of its
// own choosing that does nothing for it.
class Backend {
  public:
    virtual ~Backend() = default;

    virtual Clock& clock() = 0;
    virtual EventSource& events() = 0;
    virtual Display& display() = 0;
    virtual AudioDevice& audio() = 0;
    virtual AdvertNetworks& adverts() = 0;
    virtual RemoteTransport& remoteTransport() = 0;
    virtual UrlOpener& urlOpener() = 0;

    // True when runs must replay exactly (the headless backend): background work such as
    // asset loading then finishes at fixed frames instead of whenever a thread gets to it.
    virtual bool deterministic() const { return false; }
    // Called after a frame: the desktop shows it and paces to the target rate, the headless
    // clock ticks.
    virtual void endFrame(int targetFps) = 0;
    // The game stands still from this frame's end on (paused in the background, not running
    // there), or moves again: the desktop then sleeps until an event comes instead of pacing
    // frames, and holds its sound where it is.
    virtual void standStill(bool /*still*/) {}
};

}  // namespace engine
