// Telling the schemes a remote configuration may come from.
#include "engine/remote/RemoteAddress.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

// Accepts an address by its scheme alone: the text before the first "://" is lowercased and looked
// up in a fixed list, so "HTTPS" comes back as "https", while "ftp" or an empty prefix gives
// nothing.
std::optional<std::string> remoteConfigScheme(std::string_view url) {
    const auto end = url.find("://");
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string scheme(url.substr(0, end));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> allowed = {"http", "https", "file"};
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end())
        return std::nullopt;
    return scheme;
}

}  // namespace engine
