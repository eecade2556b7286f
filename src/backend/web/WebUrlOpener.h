// The browser's address opener: a new tab.
#pragma once

#include <string>

#include "engine/backend/UrlOpener.h"

namespace engine {

class WebUrlOpener : public UrlOpener {
  public:
    // Opens an http or https address in a new tab, cut off from the page (noopener); false,
    // with a log line, for any other address or when the browser blocked the new tab. Page's
    // thread only: a browser opens a tab only in the handling of the player's own gesture.
    bool openUrl(const std::string& url) override;
};

}  // namespace engine
