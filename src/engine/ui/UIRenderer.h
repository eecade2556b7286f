// The UI renderer module: builds each frame's draw list, hands it to the backend, serves captures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/CaptureResult.h"
#include "engine/backend/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/ui/UITree.h"

namespace engine {

// Runs in FramePhase::Render: draws, then writes the screenshots asked for before that.
class UIRenderer {
  public:
    explicit UIRenderer(Engine& engine);
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // The list handed to the backend by the last frame.
    const DrawList& drawList() const { return list_; }

    // Served at the end of the next render. The result is finished once the file is written or
    // failed, and `done` then called with whether it was written, in the first frame's render
    // that sees it.
    CaptureResult requestCapture(std::string pngPath, std::function<void(bool ok)> done);

  private:
    void renderFrame();
    void build();
    void add(const Graphic& graphic);
    void serveCaptures();
    void reportFinishedCaptures();

    struct CaptureRequest {
        std::string pngPath;
        CaptureResult result;
        std::function<void(bool ok)> done;
    };

    Engine& engine_;
    DrawList list_;
    std::size_t count_ = 0;  // items written so far while building
    // Beside each item, the serial of the sprite its source was copied from (kNotASprite for
    // text): an unchanged serial spares comparing the path.
    std::vector<std::uint64_t> sourceSerials_;
    static constexpr std::uint64_t kNotASprite = ~std::uint64_t{0};
    bool drawn_ = false;  // whether the backend has ever been given a list
    std::vector<CaptureRequest> captures_;
    std::vector<CaptureRequest> writing_;  // served, their files still being written
};

class ScreenCapture {
  public:
    // Writes the picture of the frame in progress (or of the next one, between frames) to a PNG
    // file once it is drawn. The result is pending until the file is whole on disk or failed
    // (said in one log line); `done` is then called with whether it was written.
    static CaptureResult captureScreenshot(std::string pngPath,
                                           std::function<void(bool ok)> done = {});
    // The same into `fileName` in the data folder, which is made first if it is missing (a
    // folder that cannot be made fails the capture).
    static CaptureResult captureIntoDataFolder(const std::string& fileName,
                                               std::function<void(bool ok)> done = {});
};

}  // namespace engine
