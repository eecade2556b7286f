// The opponent's picture: each state of her animator drawn as its pose, blended by the weights.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

namespace engine {
class Image;
class OpacityGroup;
class SceneObject;
}  // namespace engine

namespace brisko {

// Sits next to the Animator, added after it so that it reads the blend of the same frame. For
// each state of the animator's first layer that has a pose (docs/character.md) it makes, once,
// a child object with an OpacityGroup and one Image child per part; every frame it gives each
// state's group the state's weight (zero for the states out of the blend) and moves and shows
// its parts as the pose says at the state's normalised time. Only what changed is written, so
// a still picture leaves the draw list as it was.
class CharacterPortrait : public engine::Component {
  public:
    void onFrame() override;

  private:
    // A span of normalised time, from included, to excluded.
    struct Window {
        float from;
        float to;
    };
    // One coordinate over normalised time: eased from key to key, held before the first and
    // after the last.
    struct Track {
        std::vector<std::pair<float, float>> keys;  // (time, units), by time
        float at(float time) const;
    };
    struct Motion {
        std::string name;
        Track x;
        Track y;
        engine::Vec2 offset;  // at the picture's shown time, in whole units
    };
    struct Part {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Image> image;
        engine::Vec2 at;
        int motion = -1;  // index into the picture's motions; -1: still
        std::vector<Window> shown;
        std::vector<Window> hidden;
        // What the object shows now.
        bool visible = true;
        engine::Vec2 offset;
    };
    struct Picture {
        std::int32_t stateHash = 0;
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::OpacityGroup> group;
        std::vector<Motion> motions;
        std::vector<Part> parts;
        // This frame's blend, and what is on screen.
        float weight = 0.0f;
        float time = 0.0f;
        float heaviest = 0.0f;
        float alpha = 0.0f;        // the group's
        float shownTime = -1.0f;   // the time the parts were last placed for
        std::vector<float> edges;  // where any part's window opens or closes
    };

    void rebuild();
    void addPicture(const engine::AnimatorState& state);
    bool readMotions(const nlohmann::json& pose, const std::string& where, Picture& picture);
    void addPart(const nlohmann::json& entry, const std::string& where, bool motionsRead,
                 Picture& picture);
    void gatherWeights(const engine::Animator& animator);
    void bringCurrentToFront(const engine::Animator& animator);
    static void readWindows(const nlohmann::json& entry, const char* key, const std::string& where,
                            std::vector<Window>& out);
    static bool isWithin(const std::vector<Window>& windows, float time);
    static void show(Picture& picture);
    static void place(const Picture& picture, Part& part);

    engine::Ref<engine::Animator> animator_;
    std::shared_ptr<const engine::StateMachine> builtFor_;
    std::vector<Picture> pictures_;
    std::int32_t frontState_ = 0;
};

}  // namespace brisko
