// dlopen with the loader's own search, kept for the life of the process.
#include "render/SharedLibrary.h"

#include "engine/core/Log.h"

namespace engine {

void* SharedLibrary::open(const char* fileName, const char* package, const std::string& without) {
    // RTLD_NODELETE keeps it mapped after dlclose: the functions found stay callable, and a
    // library with state of its own (curl's TLS, fontconfig's caches) is never unloaded.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        Log::error(without + ": " + dlerror() + " (install the package " + package + ")");
    return library;
}

void SharedLibrary::Finder::missing(const char* name) const {
    Log::error(std::string(fileName) + " has no " + name + ": " + without);
}

}  // namespace engine
