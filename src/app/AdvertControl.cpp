// The provider, fill and result names of the script's `ads` lines.
#include "app/AdvertControl.h"

#include <string_view>
#include <utility>

namespace brisko {

namespace {

// One row per provider word a script may use. The format alone tells most rows apart; the two
// Placement rows share theirs and differ only in placement, which stays empty for the other
// formats.
struct ProviderKind {
    std::string_view provider;
    engine::AdFormat format;
    const char* placement;
};

// Each provider by its class name, and the kind of advert its network serves it.
constexpr ProviderKind Providers[] = {
    {"AdsPrimaryInterstitial", engine::AdFormat::Interstitial, ""},
    {"AdsPrimaryReward", engine::AdFormat::RewardedVideo, ""},
    {"AdsVideoNetworkInterstitial", engine::AdFormat::Placement, "video"},
    {"AdsVideoNetworkReward", engine::AdFormat::Placement, "rewardedVideo"},
    {"AdsBanner", engine::AdFormat::Banner, ""},
};

constexpr std::pair<std::string_view, engine::HeadlessAdverts::Fill> Fills[] = {
    {"ready", engine::HeadlessAdverts::Fill::Ready},
    {"loading", engine::HeadlessAdverts::Fill::Loading},
    {"fail", engine::HeadlessAdverts::Fill::Fail},
};

// "fail" is also a word of Fills, so the number of words decides which table is read: `ads fail`
// ends the advert on show, `ads AdsBanner fail` sets a fill.
constexpr std::pair<std::string_view, engine::AdResult> Results[] = {
    {"finish", engine::AdResult::Finished},
    {"skip", engine::AdResult::Skipped},
    {"fail", engine::AdResult::Failed},
};

const ProviderKind* providerNamed(std::string_view name) {
    for (const auto& kind : Providers)
        if (kind.provider == name)
            return &kind;
    return nullptr;
}

template <class Table>
bool known(const Table& table, std::string_view word) {
    for (const auto& [name, value] : table)
        if (name == word)
            return true;
    return false;
}

// Call known() with the same table and word first: a word that is not in the table gets the first
// row's value, so it would pass for Ready or Finished.
template <class Table>
auto valueOf(const Table& table, std::string_view word) {
    for (const auto& [name, value] : table)
        if (name == word)
            return value;
    return table[0].second;
}

// Built from the table, so a provider added there also turns up in the error message. The
// separator is left out only while the list is still empty.
std::string providerNames() {
    std::string names;
    for (const auto& kind : Providers)
        names += (names.empty() ? "" : ", ") + std::string(kind.provider);
    return names;
}

}  // namespace

// Returns nothing on success and the message otherwise; `out` is written only on success. words[0]
// is counted but not compared, so the caller must already have chosen this parser by it.
std::optional<std::string> AdvertControl::parse(const std::vector<std::string>& words,
                                                ScriptAction& out) {
    if (words.size() == 2 && known(Results, words[1])) {
        out = command::AdsEnd{valueOf(Results, words[1])};
        return std::nullopt;
    }
    // A known fill word with an unknown provider falls through to the same message as a wrong word
    // count.
    if (words.size() == 3 && known(Fills, words[2]))
        if (const ProviderKind* kind = providerNamed(words[1])) {
            out = command::AdsFill{kind->format, kind->placement, valueOf(Fills, words[2])};
            return std::nullopt;
        }
    return "\"ads\" takes finish, skip or fail, or PROVIDER ready, loading or fail; PROVIDER "
           "one of " +
           providerNames();
}

}  // namespace brisko
