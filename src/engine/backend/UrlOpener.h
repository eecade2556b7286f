// The backend's address opener: a web address handed to the system's browser.
#pragma once

#include <string>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when it cannot be opened.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
