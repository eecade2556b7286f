// The gesture listeners that resume SDL's AudioContext whenever it is not running.
#include "backend/web/WebAudioStart.h"

#include <emscripten.h>

// The listeners stay: a browser may suspend the sound again later (a phone's call, a page long
// hidden), and the next gesture brings it back. A gesture while it runs costs one comparison.
EM_JS(void, brisko_resumeAudioOnGesture, (), {
    var sdl = Module["SDL2"];
    if (!sdl || !sdl.audioContext)
        return;
    var context = sdl.audioContext;
    var resume = function() {
        if (context.state != "running" && context.state != "closed")
            context.resume().catch(function(){});
    };
    // On the window and in the capture phase: before the canvas's handlers, which may stop it.
    [ "pointerup", "pointerdown", "touchend", "mousedown", "keydown", "click" ].forEach(
        function(name) { window.addEventListener(name, resume, true); });
});

namespace engine {

void WebAudioStart::resumeOnGesture() {
    brisko_resumeAudioOnGesture();
}

}  // namespace engine
