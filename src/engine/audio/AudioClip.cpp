// The clip cache of the running engine and the two ways of loading through it.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "engine/backend/AudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared with the loading worker, which may still run a job while the engine shuts down.
class ClipTable {
  public:
    explicit ClipTable(AudioDevice& device) : device_(device) {}

    // Two loads of one file wait for each other, so the device decodes it once; loads of
    // different files do not.
    std::shared_ptr<const AudioClip> get(const std::string& file, AudioClip::Storage storage) {
        std::shared_ptr<Entry> entry;
        {
            std::lock_guard lock(mutex_);
            auto& slot = entries_[{file, storage}];
            if (!slot)
                slot = std::make_shared<Entry>();
            entry = slot;
        }
        std::lock_guard lock(entry->mutex);
        if (!entry->clip)
            entry->clip = decode(file, storage);
        return entry->clip;
    }

  private:
    struct Entry {
        std::mutex mutex;
        std::shared_ptr<const AudioClip>
            clip;  // stays null after a failure, so a retry reads again
    };

    std::shared_ptr<const AudioClip> decode(const std::string& file, AudioClip::Storage storage) {
        const AudioClipInfo info = storage == AudioClip::Storage::Streamed
                                       ? device_.loadStream(file)
                                       : device_.loadClip(file);
        if (info.id < 0) {
            Log::error("could not load the audio clip " + file);
            return nullptr;
        }
        return std::make_shared<const AudioClip>(std::filesystem::path(file).stem().string(),
                                                 info.lengthSeconds, info.id, file);
    }

    AudioDevice& device_;
    std::mutex mutex_;
    std::map<std::pair<std::string, AudioClip::Storage>, std::shared_ptr<Entry>> entries_;
};

// Clip ids belong to one device, so the cache lives and dies with the engine.
struct ClipCache {
    explicit ClipCache(Engine& engine)
        : table(std::make_shared<ClipTable>(engine.backend().audio())) {}
    std::shared_ptr<ClipTable> table;
};

std::shared_ptr<ClipTable> clipTable() {
    return Engine::current().module<ClipCache>().table;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path, Storage storage) {
    return clipTable()->get(Resources::pathOf(path).string(), storage);
}

std::shared_ptr<AudioClipRequest> AudioClip::loadAsync(const std::string& path, Storage storage) {
    return Resources::loadAsync<const AudioClip>(
        path, [table = clipTable(), storage](const std::filesystem::path& file) {
            return table->get(file.string(), storage);
        });
}

}  // namespace engine
