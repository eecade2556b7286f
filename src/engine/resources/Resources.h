// Assets by path: where they live, synchronous and asynchronous loading, and templates.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// An asynchronous load: the game polls isDone() once a frame; the result appears in a frame's
// dispatcher phase, never mid-frame. On a deterministic backend that is always the frame after
// the request.
template <class T>
class ResourceRequest {
  public:
    bool isDone() const { return done_; }
    // Null while loading, and after a load that failed.
    const std::shared_ptr<T>& asset() const { return asset_; }

  private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<T> asset_;
};

// The one worker thread that reads and decodes assets; an engine module.
class ResourceWorker {
  public:
    explicit ResourceWorker(Engine& engine);
    ~ResourceWorker();
    ResourceWorker(const ResourceWorker&) = delete;
    ResourceWorker& operator=(const ResourceWorker&) = delete;

    // `job` runs on the worker; `deliver` then runs on the main thread in a dispatcher phase.
    void submit(std::function<std::function<void()>()> job);

  private:
    void run();
    // Blocks until every job submitted so far is finished, then hands their deliveries to the
    // dispatcher.
    void settle();

    Dispatcher& dispatcher_;
    // On a deterministic backend deliveries wait for the next frame's settle, so that none
    // reaches the frame of its request however fast the worker is.
    const bool holdsDeliveries_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<std::function<void()>()>> jobs_;
    std::vector<std::function<void()>> finished_;  // held deliveries, in finishing order
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Templates ("Prefabs/Card", ...) are built in code by builders registered by path, into a
// scene of their own that is never run; copies are made with Scene::instantiate.
class TemplateStore {
  public:
    using Builder = std::function<SceneObject&(Scene& templates)>;
    explicit TemplateStore(Engine& engine);

    void registerBuilder(std::string path, Builder builder);
    // Built on first load and kept; nullptr (with a log line) for an unknown path.
    const SceneObject* load(const std::string& path);
    // Every registered path, sorted: for checks over all templates (the texts they show).
    std::vector<std::string> paths() const;

  private:
    Scene templates_;
    std::unordered_map<std::string, Builder> builders_;
    std::unordered_map<std::string, SceneObject*> built_;
};

class Resources {
  public:
    // The assets folder: --assets, else "assets" next to the executable (the build tree),
    // else the install prefix's share/brisko/assets, found from the executable's folder.
    static const std::filesystem::path& assetsRoot();
    static void setAssetsRoot(std::filesystem::path root);
    // The file of an asset path such as "Sounds/voice.wav". Names are used byte for byte. A path
    // without an extension, as the game names its assets ("Sounds/" + a clip's name), is the
    // first file of that name with one of the asset kinds' extensions (.ogg, .wav, .png, .svg,
    // .json, in that order) when no file has the bare name.
    static std::filesystem::path pathOf(const std::string& assetPath);

    static std::optional<std::string> loadText(const std::string& assetPath);

    // Runs `loader` on the worker thread with the asset's file path.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> loadAsync(
        const std::string& assetPath,
        std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader) {
        auto request = std::make_shared<ResourceRequest<T>>();
        auto file = pathOf(assetPath);
        Engine::current().module<ResourceWorker>().submit(
            [request, file, loader = std::move(loader)]() -> std::function<void()> {
                auto asset = loader(file);
                return [request, asset = std::move(asset)]() mutable {
                    request->asset_ = std::move(asset);
                    request->done_ = true;
                };
            });
        return request;
    }

    static const SceneObject* loadTemplate(const std::string& path) {
        return Engine::current().module<TemplateStore>().load(path);
    }
};

}  // namespace engine
