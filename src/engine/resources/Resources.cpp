// The assets folder, the loading worker and the template store.
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// "assets" next to the executable: in a build tree, a link to the source tree's. Else the
// install prefix's, found from where the executable is, so that a moved prefix still works;
// an installed program never reads the source tree.
std::filesystem::path findAssetsRoot() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without the link the folder of the executable is unknown, so a path relative to the current
    // folder has to do.
    if (error)
        return "assets";
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error))
        return beside;
    return (exe.parent_path() / BRISKO_INSTALLED_ASSETS).lexically_normal();
}

// An empty path means that no override is set.
std::filesystem::path& rootOverride() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

const std::filesystem::path& Resources::assetsRoot() {
    static const std::filesystem::path found = findAssetsRoot();
    // The search runs once, on the first call, but the override is looked at each time, so setting
    // an empty path brings the found folder back.
    return rootOverride().empty() ? found : rootOverride();
}

void Resources::setAssetsRoot(std::filesystem::path root) {
    rootOverride() = std::move(root);
}

std::filesystem::path Resources::pathOf(const std::string& assetPath) {
    std::filesystem::path file = assetsRoot() / std::filesystem::path(assetPath);
    std::error_code error;
    // Anything after a dot in the last part counts as an extension: "Sounds/voice.v2" is returned
    // as it is, with no other ending tried.
    if (file.has_extension() || std::filesystem::exists(file, error))
        return file;
    for (const char* extension : {".ogg", ".wav", ".png", ".svg", ".json"}) {
        std::filesystem::path candidate = file;
        // Appends to the name itself, where /= would start a new path component: "Sounds/voice"
        // becomes "Sounds/voice.ogg".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    // Nothing matched; the bare path goes back, and opening it is what fails, as in loadText.
    return file;
}

std::optional<std::string> Resources::loadText(const std::string& assetPath) {
    std::ifstream in(pathOf(assetPath), std::ios::binary);
    if (!in) {
        Log::error("missing asset " + pathOf(assetPath).string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The thread starts inside the initialiser list and uses the mutex, the queue and the flags at
// once. It must stay the last member declared, so that those exist before it runs.
ResourceWorker::ResourceWorker(Engine& engine)
    : dispatcher_(engine.dispatcher()),
      holdsDeliveries_(engine.backend().deterministic()),
      thread_([this] { run(); }) {
    if (holdsDeliveries_)
        engine.onPhase(FramePhase::Input, [this] { settle(); });
}

void ResourceWorker::settle() {
    std::vector<std::function<void()>> deliveries;
    {
        std::unique_lock lock(mutex_);
        // An empty queue alone is not enough: run() takes a job off before running it, and busy_
        // covers that stretch.
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
        // Taken under the lock but posted after it is released, so the dispatcher is never called
        // with mutex_ held.
        deliveries.swap(finished_);
    }
    for (auto& delivery : deliveries)
        dispatcher_.post(std::move(delivery));
}

// Jobs still queued are dropped, because run() looks at stopping_ before the queue. A job already
// running is waited for by the join.
ResourceWorker::~ResourceWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ResourceWorker::submit(std::function<std::function<void()>()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ResourceWorker::run() {
    for (;;) {
        std::function<std::function<void()>()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock that empties the queue; otherwise settle() could see no work
            // in between and miss this job's delivery.
            busy_ = true;
        }
        // Runs unlocked, so submit() is not held up by a slow load.
        std::function<void()> delivery = job();
        if (!holdsDeliveries_)
            dispatcher_.post(std::move(delivery));
        {
            std::lock_guard lock(mutex_);
            // Stored before busy_ is cleared, under one lock, so settle() finds the delivery once
            // it wakes.
            if (holdsDeliveries_)
                finished_.push_back(std::move(delivery));
            busy_ = false;
        }
        idle_.notify_all();
    }
}

TemplateStore::TemplateStore(Engine& /*engine*/) {}

void TemplateStore::registerBuilder(std::string path, Builder builder) {
    // A second builder for a path replaces the first, but a template already built from that path
    // stays in use.
    builders_[std::move(path)] = std::move(builder);
}

std::vector<std::string> TemplateStore::paths() const {
    std::vector<std::string> registered;
    for (const auto& [path, builder] : builders_)
        registered.push_back(path);
    std::sort(registered.begin(), registered.end());
    return registered;
}

const SceneObject* TemplateStore::load(const std::string& path) {
    if (auto it = built_.find(path); it != built_.end())
        return it->second;
    auto builder = builders_.find(path);
    if (builder == builders_.end()) {
        Log::error("no template is registered under \"" + path + "\"");
        return nullptr;
    }
    SceneObject& built = builder->second(templates_);
    built_[path] = &built;
    return &built;
}

}  // namespace engine
