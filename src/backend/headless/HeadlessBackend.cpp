// The headless backend's virtual clock: exactly 1/60 s a frame, whatever the machine does.
#include "backend/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

HeadlessBackend::HeadlessBackend() : wallStart_(std::chrono::system_clock::now()) {}

// Ticks are counted, not summed, so that 60 frames make exactly one second.
double HeadlessBackend::now() { return static_cast<double>(ticks_) / kFramesPerSecond; }

std::chrono::system_clock::time_point HeadlessBackend::wallClock() {
    auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(now()));
    return wallStart_ + elapsed + wallOffset_;
}

void HeadlessBackend::pollEvents(std::vector<PlatformEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessBackend::endFrame(int /*targetFrameRate*/) { ++ticks_; }

bool HeadlessBackend::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    Log::info("headless: would open " + url);
    return true;
}

void HeadlessBackend::render(const DrawList& list) {
    if (list.changed) lastDrawList_ = list;
}

bool HeadlessBackend::capture(const std::string& pngPath) {
    Log::error("headless: cannot draw, so no picture was written to " + pngPath);
    return false;
}

AudioClipInfo HeadlessBackend::loadAudioClip(const std::string& /*path*/) { return {}; }

int HeadlessBackend::openChannel() { return -1; }

void HeadlessBackend::play(int /*channel*/, int /*clipId*/, float /*volume*/, bool /*loop*/) {}

void HeadlessBackend::stop(int /*channel*/) {}

void HeadlessBackend::setVolume(int /*channel*/, float /*volume*/) {}

bool HeadlessBackend::isPlaying(int /*channel*/) { return false; }

}  // namespace engine
