// The rules as the help panel shows them, in the player's language.
#pragma once

#include <string>
#include <string_view>

namespace brisko {

class HelpText {
  public:
    // Japanese for "ja", English for every other language.
    static std::string_view rules(std::string_view language);
    static std::string_view title(std::string_view language);
};

}  // namespace brisko
