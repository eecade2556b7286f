// The headless frame: injected events in, the last list kept for captures, the clock ticked.
#include "backend/headless/HeadlessBackend.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/remote/RemoteConfig.h"

namespace engine {

// Only raises a flag for pollEvents(), so several calls between two polls give one resize: 800 x
// 600 and then 720 x 1280 reports just 720 x 1280.
void HeadlessBackend::setWindowShape(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::warning("headless: a window of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels cannot be: the shape stays as it was");
        return;
    }
    windowWidth_ = width;
    windowHeight_ = height;
    shapeToTell_ = true;
}

void HeadlessBackend::pollEvents(std::vector<PlatformEvent>& events) {
    // The flag starts out true, so the first poll reports 1080 x 1920 even if no shape was set.
    // The resize goes in ahead of the injected events, which therefore follow the shape they were
    // injected with.
    if (shapeToTell_)
        events.push_back(ResizeEvent{windowWidth_, windowHeight_});
    shapeToTell_ = false;
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessBackend::endFrame(int /*targetFps*/) {
    clock_.tick();
}

bool HeadlessBackend::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    Log::info("headless: would open " + url);
    return true;
}

void HeadlessBackend::receiveRemoteConfig(nlohmann::json document) {
    if (!remoteConfig_) {
        Log::warning("headless: a remote configuration update outside the engine's run is dropped");
        return;
    }
    // The closure owns the document, and `mutable` lets it be moved on from there. The trace has
    // to come first, since the move leaves nothing to trace.
    remoteConfig_->post([document = std::move(document)]() mutable {
        Trace::emit("remote", {{"values", document}});
        RemoteConfig::deliver(std::move(document));
    });
}

void HeadlessBackend::render(const DrawList& list) {
    // Unchanged lists are not copied, so capture() paints the last changed one, however many still
    // frames came after it.
    if (list.changed)
        lastDrawList_ = list;
}

void HeadlessBackend::capture(const std::string& pngPath, CaptureResult result) {
    if (!painter_)
        Log::error("headless: cannot draw, so no picture was written to " + pngPath);
    // Finished on both paths, so a capture without a painter still reports false; the `&&` keeps
    // the null painter from being called.
    result.finish(painter_ && painter_->paintToPng(lastDrawList_, pngPath));
}

}  // namespace engine
