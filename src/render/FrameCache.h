// A cache whose entries are dropped once they have not been used for some painted frames.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

// Frames count only when something is painted, so a picture that stands still keeps its
// textures however long it stands.
template <class Key, class Value, class Hash = std::hash<Key>>
class FrameCache {
  public:
    explicit FrameCache(std::uint64_t maxIdleFrames) : maxIdleFrames_(maxIdleFrames) {}

    // The entry, marked as used in this frame; null when there is none.
    Value* find(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        it->second.lastUsed = frame_;
        return &it->second.value;
    }

    Value& insert(Key key, Value value) {
        auto [it, added] =
            entries_.insert_or_assign(std::move(key), Entry{std::move(value), frame_});
        return it->second.value;
    }

    // Ends a painted frame: entries unused in the last maxIdleFrames frames go.
    void endFrame() {
        ++frame_;
        if (frame_ <= maxIdleFrames_)
            return;
        std::erase_if(entries_, [this](const auto& entry) {
            return entry.second.lastUsed + maxIdleFrames_ < frame_;
        });
    }

    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        Value value;
        std::uint64_t lastUsed;
    };
    std::unordered_map<Key, Entry, Hash> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t maxIdleFrames_;
};

}  // namespace engine
