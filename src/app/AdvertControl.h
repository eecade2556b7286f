// The script's `ads` words: what each ad provider's network gives from now on, and the end of
// the advert on show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace brisko {

class AdvertControl {
  public:
    // `ads PROVIDER ready|loading|fail` into an AdsFill or `ads finish|skip|fail` into an
    // AdsEnd; an error message when the words are neither.
    static std::optional<std::string> parse(const std::vector<std::string>& words,
                                            ScriptAction& out);
};

}  // namespace brisko
