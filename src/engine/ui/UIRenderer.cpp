// Building the draw list in place, so that an unchanged frame costs a comparison and no copies.
#include "engine/ui/UIRenderer.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/backend/Backend.h"
#include "engine/backend/Display.h"
#include "engine/storage/Files.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Writes only on a difference, and raises `changed` without ever lowering it, so one flag can
// gather the outcome of a whole run of calls.
template <class T>
void update(T& field, const T& value, bool& changed) {
    if (field == value)
        return;
    field = value;
    changed = true;
}

// A std::string object because update() deduces one T from both the field and the value; a bare
// literal would not compile there.
const std::string kNoStyle;

}  // namespace

UIRenderer::UIRenderer(Engine& engine) : engine_(engine) {
    // The phase callback holds a bare `this`, so the renderer must stay at its address for as long
    // as the engine can run the phase.
    engine.onPhase(FramePhase::Render, [this] { renderFrame(); });
}

CaptureResult UIRenderer::requestCapture(std::string pngPath, std::function<void(bool ok)> done) {
    const CaptureResult result;
    captures_.push_back({std::move(pngPath), result, std::move(done)});
    return result;
}

void UIRenderer::renderFrame() {
    // Comes before the early return, so callbacks are told even in frames that draw nothing; a
    // capture they ask for is already queued when the next line looks.
    reportFinishedCaptures();
    if (!engine_.backend().display().drawsEveryFrame() && captures_.empty())
        return;
    build();
    engine_.backend().display().render(list_);
    serveCaptures();
}

void UIRenderer::build() {
    // While `drawn_` is false the list counts as changed even if no item differs.
    list_.changed = !drawn_;
    drawn_ = true;
    count_ = 0;
    update(list_.shown, Screen::shownArea(), list_.changed);
    forEachGraphic(engine_.scene(), [this](const Graphic& graphic) { add(graphic); });
    // Drops last frame's leftover tail: with 10 items then and 8 now, two go. The flag is set by
    // hand because the 8 that remain may all have compared equal. `sourceSerials_` is cut alike,
    // as both are indexed by the same place.
    if (count_ < list_.items.size()) {
        list_.items.resize(count_);
        sourceSerials_.resize(count_);
        list_.changed = true;
    }
    list_.changes.finish(count_, list_.changed);
}

// Writes into the item at the same place last frame, noting whether anything differs: in the list's
// record of its changes, item by item, which spares the painter comparing them again.
void UIRenderer::add(const Graphic& graphic) {
    Color color = graphic.image ? graphic.image->color * graphic.image->tint : graphic.label->color;
    color.a *= graphic.alpha;
    // Skipped graphics take no place in the list, so when one fades out the later ones move up and
    // are compared with another graphic's old item.
    if (color.a <= 0.0f)
        return;
    if (graphic.label && graphic.label->text().empty())
        return;
    bool changed = false;
    if (count_ == list_.items.size()) {
        list_.items.emplace_back();
        sourceSerials_.push_back(kNotASprite);
        changed = true;
    }
    const std::size_t at = count_++;
    std::uint64_t& sourceSerial = sourceSerials_[at];
    DrawItem& item = list_.items[at];
    if (const Image* image = graphic.image) {
        update(item.kind, image->sprite().empty() ? DrawKind::Rect : DrawKind::Image, changed);
        // An equal serial saves the string comparison; a new serial with the same sprite string
        // still leaves the item unchanged.
        if (sourceSerial != image->spriteSerial()) {
            update(item.source, image->sprite(), changed);
            sourceSerial = image->spriteSerial();
        }
        // The place may have held a label last frame, so the text fields are reset.
        update(item.fontSize, 0.0f, changed);
        update(item.style, kNoStyle, changed);
        update(item.align, TextAlign::Center, changed);
    } else {
        const TextLabel& label = *graphic.label;
        update(item.kind, DrawKind::Text, changed);
        update(item.source, label.text(), changed);
        // Forgets the sprite serial: if an image with serial 7 gave way to a label and then
        // returned, a kept 7 would leave the label's text as its source.
        sourceSerial = kNotASprite;
        update(item.fontSize, label.fontSize * graphic.textScale, changed);
        update(item.style, label.style, changed);
        update(item.align, label.align, changed);
    }
    update(item.center, graphic.rect.center, changed);
    update(item.size, graphic.rect.size, changed);
    update(item.rotation, graphic.rect.rotation, changed);
    update(item.color, color, changed);
    update(item.shrink, graphic.shrink, changed);
    update(item.clipped, graphic.clip.has_value(), changed);
    if (graphic.clip) {
        // A clip from x 100 to 300 gives centre 200 and size 200. Without a clip the old values
        // stay, marked unused by `clipped`.
        update(item.clipCenter, (graphic.clip->min + graphic.clip->max) * 0.5f, changed);
        update(item.clipSize, graphic.clip->max - graphic.clip->min, changed);
    }
    list_.changes.note(at, !changed);
    if (changed)
        list_.changed = true;
}

void UIRenderer::serveCaptures() {
    // Requests made by a `done` callback wait for the next frame.
    auto requests = std::move(captures_);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks can add to
    // it.
    captures_.clear();
    for (auto& request : requests) {
        engine_.backend().display().capture(request.pngPath, request.result);
        // A capture still pending here is polled at the start of later frames; one already settled
        // is reported at once.
        if (request.result.isPending())
            writing_.push_back(std::move(request));
        else if (request.done)
            request.done(request.result.isWritten());
    }
}

void UIRenderer::reportFinishedCaptures() {
    // Taken out before any is told: a callback may ask for another capture.
    std::vector<CaptureRequest> finished;
    for (auto it = writing_.begin(); it != writing_.end();) {
        if (it->result.isPending()) {
            ++it;
            continue;
        }
        finished.push_back(std::move(*it));
        // erase() returns the next element, so only the pending branch advances the iterator.
        it = writing_.erase(it);
    }
    for (auto& request : finished)
        if (request.done)
            request.done(request.result.isWritten());
}

CaptureResult ScreenCapture::captureScreenshot(std::string pngPath,
                                               std::function<void(bool ok)> done) {
    return Engine::current().module<UIRenderer>().requestCapture(std::move(pngPath),
                                                                 std::move(done));
}

CaptureResult ScreenCapture::captureIntoDataFolder(const std::string& fileName,
                                                   std::function<void(bool ok)> done) {
    const std::filesystem::path folder = Files::dataFolder();
    std::error_code ignored;
    // With an error code the call does not throw on a file system failure; the capture is
    // requested regardless.
    std::filesystem::create_directories(folder, ignored);
    return captureScreenshot(Files::join(folder, fileName).string(), std::move(done));
}

}  // namespace engine
