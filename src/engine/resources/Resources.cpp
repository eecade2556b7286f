// The assets folder, the loading worker and the template store.
#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Maps asset paths to files under one root folder, runs load jobs on a single background thread
// and builds templates on first use. A job runs on the worker and returns a second function, which
// is posted to the dispatcher to hand over the result. The root is searched for beside the
// executable first, then in the fallback chosen at build time.
std::filesystem::path findAssetsRoot() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate : {exe.parent_path() / "assets",
                                      exe.parent_path().parent_path() / "share/brisko/assets"}) {
            if (std::filesystem::is_directory(candidate, error))
                return candidate;
        }
    }
#ifdef BRISKO_SOURCE_ASSETS
    return BRISKO_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

std::filesystem::path& rootOverride() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

const std::filesystem::path& Resources::assetsRoot() {
    static const std::filesystem::path found = findAssetsRoot();
    // The override is tested on each call, so it takes effect even after the search result has
    // been cached.
    return rootOverride().empty() ? found : rootOverride();
}

void Resources::setAssetsRoot(std::filesystem::path root) {
    rootOverride() = std::move(root);
}

std::filesystem::path Resources::pathOf(const std::string& assetPath) {
    return assetsRoot() / std::filesystem::path(assetPath);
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

// The thread starts in the initializer list, which relies on thread_ being declared last: the
// mutex, queue and flags that run() uses already exist by then.
ResourceWorker::ResourceWorker(Engine& engine)
    : dispatcher_(engine.dispatcher()), thread_([this] { run(); }) {
    if (engine.backend().deterministic())
        engine.onPhase(FramePhase::Input, [this] { settle(); });
}

void ResourceWorker::settle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, because a job in progress has already left it.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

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
            // Stopping wins over waiting jobs: those still queued are dropped, while one already
            // running is finished and posted before the destructor's join returns.
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        // Runs without the lock, so submit() need not wait out a load. Posting before busy_ is
        // cleared means settle() returns with the result already in the dispatcher.
        dispatcher_.post(job());
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

TemplateStore::TemplateStore(Engine& /*engine*/) {}

void TemplateStore::registerBuilder(std::string path, Builder builder) {
    // A later builder replaces an earlier one, but not a template already loaded, since load()
    // looks in built_ first.
    builders_[std::move(path)] = std::move(builder);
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
