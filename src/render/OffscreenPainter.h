// Draws draw lists into a picture in memory of their shown area (the 1080 x 1920 canvas unless
// widened), a pixel a unit: no display, no video subsystem.
#pragma once

#include <memory>
#include <string>

#include "engine/FramePainter.h"
#include "render/DrawListPainter.h"
#include "render/FontLibrary.h"
#include "render/SdlHandles.h"

namespace engine {

// Nothing is set up until the first picture, so a run that never asks for one pays nothing.
class OffscreenPainter : public FramePainter {
  public:
    OffscreenPainter();
    ~OffscreenPainter() override;

    // Written on the calling thread: the file is complete when this returns.
    bool paintToPng(const DrawList& list, const std::string& pngPath) override;
    // The canvas with `list` painted on it (ARGB8888), valid until the next call; null when
    // nothing can be drawn (said once).
    SDL_Surface* paint(const DrawList& list);
    // The drawing code and its caches; null before the first picture.
    const DrawListPainter* drawing() const { return painter_.get(); }

  private:
    bool ready(const ShownArea& shown);

    SurfacePtr canvas_;
    RendererPtr renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<DrawListPainter> painter_;
    bool failed_ = false;
};

}  // namespace engine
