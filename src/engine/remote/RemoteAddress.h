// The addresses a remote configuration may come from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The scheme of `url` in lower case ("http", "https" or "file") when it is one of those three
// and followed by "://"; nothing for any other scheme or for text without one.
std::optional<std::string> remoteConfigScheme(std::string_view url);

}  // namespace engine
