// The desktop's address opener: xdg-open.
#pragma once

#include <string>

#include "engine/backend/UrlOpener.h"

namespace engine {

class XdgOpener : public UrlOpener {
  public:
    // Starts xdg-open with `url` as its only argument, without a shell; false (with a log line)
    // when it cannot be started. Its failure to open the address is logged once it exits.
    bool openUrl(const std::string& url) override;
};

}  // namespace engine
