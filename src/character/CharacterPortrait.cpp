// Drawing the opponent's states from their poses, through the UI tree's own widgets.
#include "character/CharacterPortrait.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace brisko {

using nlohmann::json;

namespace {

constexpr int kDrawnLayer = 0;

void fault(const std::string& where, const std::string& what) {
    engine::Log::error("character portrait: " + where + ": " + what);
}

bool isPair(const json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

// Rounded half away from zero, inline: a call into the maths library costs more than the rest
// of a frame's pose.
float wholeUnits(float value) {
    return static_cast<float>(static_cast<int>(value + (value < 0.0f ? -0.5f : 0.5f)));
}

engine::Vec2 pairOf(const json& value) {
    return {value[0].get<float>(), value[1].get<float>()};
}

// "keys": [[time, units], ...] in rising time.
bool readKeys(const json& keys, std::vector<std::pair<float, float>>& out) {
    if (!keys.is_array() || keys.empty())
        return false;
    for (const json& key : keys) {
        if (!isPair(key))
            return false;
        const engine::Vec2 k = pairOf(key);
        if (!out.empty() && k.x < out.back().first)
            return false;
        out.emplace_back(k.x, k.y);
    }
    return true;
}

}  // namespace

void CharacterPortrait::readWindows(const json& entry, const char* key, const std::string& where,
                                    std::vector<Window>& out) {
    const auto list = entry.find(key);
    if (list == entry.end())
        return;
    if (!list->is_array() || !std::all_of(list->begin(), list->end(), isPair)) {
        fault(where, std::string("\"") + key + "\" must be [from, to] pairs; it is ignored");
        return;
    }
    for (const json& window : *list)
        out.push_back({window[0].get<float>(), window[1].get<float>()});
}

bool CharacterPortrait::isWithin(const std::vector<Window>& windows, float time) {
    return std::any_of(windows.begin(), windows.end(),
                       [time](const Window& w) { return time >= w.from && time < w.to; });
}

float CharacterPortrait::Track::at(float time) const {
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().first)
        return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (time < t1) {
            const auto& [t0, v0] = keys[i - 1];
            const float s = (time - t0) / (t1 - t0);
            return v0 + (v1 - v0) * s * s * (3.0f - 2.0f * s);
        }
    }
    return keys.back().second;
}

void CharacterPortrait::onFrame() {
    engine::Animator* animator = animator_.get();
    if (!animator) {
        animator_ = animator = sceneObject().findComponent<engine::Animator>();
        if (!animator)
            return;
    }
    if (animator->controller() != builtFor_)
        rebuild();
    gatherWeights(*animator);
    bringCurrentToFront(*animator);
    for (Picture& picture : pictures_)
        if (picture.weight > 0.0f || picture.alpha > 0.0f)
            show(picture);
}

// The pictures of the last controller go; the new one's are made hidden, in state order.
void CharacterPortrait::rebuild() {
    for (Picture& picture : pictures_)
        engine::destroy(picture.object.get());
    pictures_.clear();
    frontState_ = 0;
    builtFor_ = animator_->controller();
    if (!builtFor_ || static_cast<int>(builtFor_->layers.size()) <= kDrawnLayer)
        return;
    for (const engine::AnimatorState& state : builtFor_->layers[kDrawnLayer].states)
        addPicture(state);
}

void CharacterPortrait::addPicture(const engine::AnimatorState& state) {
    const std::string where = "state \"" + state.name + "\"";
    const json& pose = state.pose;
    if (!pose.is_object() || !pose.contains("parts") || !pose.at("parts").is_array()) {
        fault(where, "has no \"parts\" in its pose; nothing is drawn for it");
        return;
    }
    Picture picture;
    picture.stateHash = state.hash;
    const bool motionsRead = readMotions(pose, where, picture);
    if (!motionsRead)
        picture.motions.clear();
    auto& object = sceneObject().scene().createObject(state.name, &sceneObject());
    object.transform.size = sceneObject().transform.size;
    picture.object = &object;
    // Hidden states and parts are drawn at zero opacity, which leaves them out of the draw list,
    // rather than switched off: objects that are never on would be looked at by every frame's
    // start and update passes, waiting for a start that never comes.
    picture.group = &object.addComponent<engine::OpacityGroup>();
    picture.group->alpha = 0.0f;
    const json& parts = pose.at("parts");
    for (std::size_t i = 0; i < parts.size(); ++i)
        addPart(parts[i], where + ", parts[" + std::to_string(i) + "]", motionsRead, picture);
    for (const Part& part : picture.parts)
        for (const auto* windows : {&part.shown, &part.hidden})
            for (const Window& window : *windows)
                picture.edges.insert(picture.edges.end(), {window.from, window.to});
    pictures_.push_back(std::move(picture));
}

// "motions": {"name": {"x": keys, "y": keys}, ...}; a fault leaves the picture still.
bool CharacterPortrait::readMotions(const json& pose, const std::string& where, Picture& picture) {
    const auto motions = pose.find("motions");
    if (motions == pose.end())
        return true;
    if (!motions->is_object()) {
        fault(where, "\"motions\" must map names to {\"x\", \"y\"} keys; it stands still");
        return false;
    }
    for (const auto& [name, axes] : motions->items()) {
        Motion motion{name, {}, {}, {}};
        const bool good = axes.is_object() &&
                          (!axes.contains("x") || readKeys(axes.at("x"), motion.x.keys)) &&
                          (!axes.contains("y") || readKeys(axes.at("y"), motion.y.keys));
        if (!good) {
            fault(where + ", motion \"" + name + "\"",
                  "needs \"x\" and/or \"y\" as [time, units] pairs in rising time; it stands "
                  "still");
            return false;
        }
        picture.motions.push_back(std::move(motion));
    }
    return true;
}

void CharacterPortrait::addPart(const json& entry, const std::string& where, bool motionsRead,
                                Picture& picture) {
    const bool good = entry.is_object() && entry.contains("image") &&
                      entry.at("image").is_string() && entry.contains("at") &&
                      isPair(entry.at("at")) && entry.contains("size") && isPair(entry.at("size"));
    if (!good) {
        fault(where, "needs \"image\" (a path), \"at\" and \"size\" ([x, y]); it is left out");
        return;
    }
    Part part;
    part.at = pairOf(entry.at("at"));
    if (const auto motion = entry.find("motion"); motion != entry.end()) {
        const auto& motions = picture.motions;
        const auto found = std::find_if(motions.begin(), motions.end(), [&](const Motion& m) {
            return motion->is_string() && m.name == motion->get<std::string>();
        });
        if (found == motions.end() && motionsRead)
            fault(where, "\"motion\" names no motion of the pose; the part stands still");
        else if (found != motions.end())
            part.motion = static_cast<int>(found - motions.begin());
    }
    readWindows(entry, "shown", where, part.shown);
    readWindows(entry, "hidden", where, part.hidden);
    const std::string& image = entry.at("image").get_ref<const std::string&>();
    auto& object = sceneObject().scene().createObject(std::filesystem::path(image).stem().string(),
                                                      picture.object.get());
    object.transform.localPosition = {part.at.x, part.at.y, 0.0f};
    object.transform.size = pairOf(entry.at("size"));
    auto& sprite = object.addComponent<engine::Image>();
    sprite.setSprite(image);
    sprite.hitTestable = false;
    part.object = &object;
    part.image = &sprite;
    picture.parts.push_back(std::move(part));
}

// Each picture's weight this frame: a state fading out of its own restart appears twice and
// is drawn once, with both weights, at the time of the heavier run.
void CharacterPortrait::gatherWeights(const engine::Animator& animator) {
    for (Picture& picture : pictures_)
        picture.weight = picture.heaviest = 0.0f;
    for (const engine::StateWeight& entry : animator.weights(kDrawnLayer)) {
        for (Picture& picture : pictures_) {
            if (picture.stateHash != entry.stateHash)
                continue;
            picture.weight += entry.weight;
            if (entry.weight > picture.heaviest) {
                picture.heaviest = entry.weight;
                picture.time = entry.normalizedTime;
            }
        }
    }
}

// The state faded into is drawn over those fading out.
void CharacterPortrait::bringCurrentToFront(const engine::Animator& animator) {
    const std::int32_t current = animator.currentStateHash(kDrawnLayer);
    if (current == frontState_)
        return;
    frontState_ = current;
    for (Picture& picture : pictures_)
        if (picture.stateHash == current && picture.object)
            picture.object->bringToFront();
}

void CharacterPortrait::show(Picture& picture) {
    engine::OpacityGroup* group = picture.group.get();
    if (!group)
        return;
    if (picture.alpha != picture.weight) {
        picture.alpha = picture.weight;
        group->alpha = picture.weight;
    }
    if (picture.weight <= 0.0f)
        return;
    // A one-shot held at its end, or a state that did not advance, has nothing new to show.
    const float from = picture.shownTime;
    const float to = picture.time;
    if (to == from)
        return;
    picture.shownTime = to;
    // Offsets are whole units: a breath slower than a unit a frame changes the picture only on
    // the frames where it crosses one, and only then are the parts visited.
    bool moved = false;
    for (Motion& motion : picture.motions) {
        const engine::Vec2 offset{wholeUnits(motion.x.at(to)), wholeUnits(motion.y.at(to))};
        moved = moved || offset.x != motion.offset.x || offset.y != motion.offset.y;
        motion.offset = offset;
    }
    // Windows open and close at their edges; a loop that wrapped round passed its end.
    const auto passed = [from, to](float edge) {
        return from < to ? from < edge && edge <= to : from < edge || edge <= to;
    };
    const bool edge = std::any_of(picture.edges.begin(), picture.edges.end(), passed);
    if (!moved && !edge && from >= 0.0f)
        return;
    for (Part& part : picture.parts)
        place(picture, part);
}

// The part's components are looked up only when something is to be written to them.
void CharacterPortrait::place(const Picture& picture, Part& part) {
    const float t = picture.time;
    const bool visible =
        (part.shown.empty() || isWithin(part.shown, t)) && !isWithin(part.hidden, t);
    if (visible != part.visible) {
        engine::Image* image = part.image.get();
        if (!image)
            return;
        image->color.a = visible ? 1.0f : 0.0f;
        part.visible = visible;
    }
    if (!visible || part.motion < 0)
        return;
    const engine::Vec2 offset = picture.motions[static_cast<std::size_t>(part.motion)].offset;
    if (offset.x == part.offset.x && offset.y == part.offset.y)
        return;
    engine::SceneObject* object = part.object.get();
    if (!object)
        return;
    part.offset = offset;
    object->transform.localPosition = {part.at.x + offset.x, part.at.y + offset.y, 0.0f};
}

}  // namespace brisko
