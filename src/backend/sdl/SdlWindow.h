// The game's window and its renderer: portrait, resizable, letterboxed, remembered between runs.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "backend/sdl/WindowPlacement.h"
#include "render/CanvasSpace.h"
#include "render/SdlHandles.h"

namespace engine {

class SdlWindow {
  public:
    static constexpr int kStartWidth = 540;
    static constexpr int kStartHeight = 960;
    // A move or resize counts as over once no other came for this long.
    static constexpr double kSettleSeconds = 0.5;

    // Starts SDL's video for a window with (`accelerated`) or without the GPU renderer; false
    // (logged) when it cannot.
    static bool startVideo(bool accelerated);
    // Opens the window and its renderer once the video has started; null (logged) when that
    // fails, which stops the video again. `accelerated` asks for the GPU renderer, falling
    // back to software.
    static std::unique_ptr<SdlWindow> open(bool accelerated, std::filesystem::path placementFile);
    // Remembers the placement, closes the window and stops SDL's video.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    // Where the shown area lies in the renderer's output right now.
    Letterbox letterbox() const;
    // Makes `area` the renderer's logical size; true when that changed it.
    bool show(const ShownArea& area);
    void toggleFullscreen();
    // Gives the window the game's icon for its title bar and the task switcher; done once the
    // first frame is on screen, which need not wait for it.
    void setIcon();

    // Follows the window's events; true when the picture has to be drawn again.
    bool handle(const SDL_WindowEvent& event, double now);
    // Writes the placement once a move or resize is over.
    void saveWhenSettled(double now);

  private:
    SdlWindow(WindowPtr window, RendererPtr renderer, std::filesystem::path placementFile,
              std::optional<WindowPlacement> saved);
    bool fullscreen() const;
    std::optional<WindowPlacement> placement() const;
    FrameBorders borders() const;
    // Takes the placement now, unless in fullscreen.
    void remember();
    void save();

    WindowPtr window_;
    RendererPtr renderer_;
    std::filesystem::path placementFile_;      // empty: the placement is not remembered
    std::optional<WindowPlacement> windowed_;  // the last placement outside fullscreen
    std::optional<WindowPlacement> saved_;
    double settleAt_ = -1.0;
    Vec2 shownSize_ = ShownArea{}.size;
};

}  // namespace engine
