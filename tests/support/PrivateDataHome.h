// A fresh HOME and XDG_DATA_HOME for a whole program, so that nothing it runs reaches the
// player's own data folder; removed again with the object.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class PrivateDataHome {
  public:
    // Call before anything reads the environment: on failure it says why and ends the program,
    // for a run that went on would use the player's folder.
    PrivateDataHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brisko-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("no private home folder could be made");
            std::exit(70);
        }
        root_ = pattern;
        const std::filesystem::path data = root_ / "share";
        std::error_code error;
        std::filesystem::create_directory(data, error);
        if (error || ::setenv("HOME", root_.c_str(), 1) != 0 ||
            ::setenv("XDG_DATA_HOME", data.c_str(), 1) != 0) {
            std::fprintf(stderr, "the private home folder %s could not be set up\n", root_.c_str());
            std::exit(70);
        }
    }
    ~PrivateDataHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    PrivateDataHome(const PrivateDataHome&) = delete;
    PrivateDataHome& operator=(const PrivateDataHome&) = delete;

  private:
    std::filesystem::path root_;
};

}  // namespace testing_support
