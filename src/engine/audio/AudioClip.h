// Decoded sounds: clips loaded once per file, synchronously or on the loading worker.
#pragma once

#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

class AudioClip;

// The game polls isDone() once a frame; asset() is then the clip, or null when the file could
// not be read.
using AudioClipRequest = ResourceRequest<const AudioClip>;

class AudioClip {
  public:
    // Decoded: ready to start at once, in the frame that plays it (voice lines, short sounds);
    // the desktop keeps an Ogg Vorbis clip compressed and decodes it whole as a play starts.
    // Streamed: decoded while it plays (music), so that a long clip holds no samples.
    enum class Storage { Decoded, Streamed };

    AudioClip(std::string name, double length, int deviceId, std::string path)
        : name_(std::move(name)), length_(length), deviceId_(deviceId), path_(std::move(path)) {}

    // The file name without its folder and extension, byte for byte.
    const std::string& name() const { return name_; }
    double length() const { return length_; }
    int deviceId() const { return deviceId_; }
    // The file it came from.
    const std::string& path() const { return path_; }

    // `path` is an asset path ("Sounds/" + name, its extension found by Resources::pathOf) or
    // an absolute file path, used byte for byte. The device loads a file once a storage:
    // loading it again gives the same clip. Null (with a log line naming the file) when it
    // cannot be read.
    static std::shared_ptr<const AudioClip> load(const std::string& path,
                                                 Storage storage = Storage::Decoded);
    // The worker reads and decodes; the request is done in a later frame's dispatcher phase.
    static std::shared_ptr<AudioClipRequest> loadAsync(const std::string& path,
                                                       Storage storage = Storage::Decoded);

  private:
    std::string name_;
    double length_;
    int deviceId_;
    std::string path_;
};

}  // namespace engine
