// What the page sees of the game (window.brisko, window.briskoTrace, the first frame's mark)
// and what the game reads of the page (its address's parameters, the canvas's size).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// window.brisko = { frames, lateFrames, longestLate, firstFrameAt, state }: state is "loading"
// until the first frame, then "playing" or "paused" (the game in the background), and "thanks"
// once the player has quit; longestLate is the most periods a late frame started after it was
// due; firstFrameAt is performance.now() when the first frame reached the canvas.
// Page's thread only.
class WebPage {
  public:
    // Makes window.brisko, in the loading state.
    static void start();
    static void setState(const char* state);
    // The player has quit: the canvas goes, so that the page's goodbye stands on its own, and
    // the state is "thanks".
    static void sayGoodbye();
    static void countFrames(long long frames, long long lateFrames, double longestLate);
    // performance.mark("brisko-first-frame") and window.brisko.firstFrameAt.
    static void markFirstFrame();
    // Appends `line` to window.briskoTrace, made on first use.
    static void pushTrace(const std::string& line);

    // The address's query (?seed=1&autoplay=1), decoded, in order.
    static std::vector<std::pair<std::string, std::string>> queryParameters();
    // `address` read against the page's own (a relative one completed), when it lies on the
    // page's own site; nullopt for another site's or no address at all.
    static std::optional<std::string> addressOnThisSite(const std::string& address);
    // Gives the canvas a fixed size on the page, in CSS pixels, instead of the whole page.
    static void fixCanvasSize(int width, int height);
};

}  // namespace engine
