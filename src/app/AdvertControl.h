// The script's `ads` lines: what each ad provider's network gives from now on, and the end of
// the advert on show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessAdverts.h"

namespace brisko {

struct ScriptCommand;

class AdvertControl {
  public:
    // `ads PROVIDER ready|loading|fail` or `ads finish|skip|fail`; an error message when the
    // words are neither.
    static std::optional<std::string> parse(const std::vector<std::string>& words,
                                            ScriptCommand& command);
    static void apply(const ScriptCommand& command, engine::HeadlessAdverts& adverts);
};

}  // namespace brisko
