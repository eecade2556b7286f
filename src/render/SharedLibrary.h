// Opening one of the system's libraries when the program first needs it, rather than with the
// program: the loader maps every library a program names, and their own, before main() runs.
#pragma once

#include <dlfcn.h>

#include <optional>
#include <string>

namespace engine {

class SharedLibrary {
  public:
    // Finds functions of an open library by name, logging what goes without any it lacks.
    struct Finder {
        void* library;
        const char* fileName;
        std::string without;
        template <class Function>
        bool operator()(const char* name, Function& into) const {
            into = reinterpret_cast<Function>(dlsym(library, name));
            if (!into)
                missing(name);
            return into != nullptr;
        }
        void missing(const char* name) const;
    };

    // `Functions` (a struct of function pointers with the library's kFileName and the kPackage
    // that holds it) filled by `findAll(finder, functions)`, which finds each one; nullopt,
    // logged naming what goes without it (`without`), when the library is missing or lacks a
    // function. The library stays mapped for the process's life.
    template <class Functions, class FindAll>
    static std::optional<Functions> load(const std::string& without, FindAll findAll) {
        void* library = open(Functions::kFileName, Functions::kPackage, without);
        if (!library)
            return std::nullopt;
        Functions functions;
        const bool found = findAll(Finder{library, Functions::kFileName, without}, functions);
        dlclose(library);
        if (!found)
            return std::nullopt;
        return functions;
    }

  private:
    static void* open(const char* fileName, const char* package, const std::string& without);
};

}  // namespace engine
