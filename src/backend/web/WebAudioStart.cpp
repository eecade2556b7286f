// The gesture listeners that resume SDL's AudioContext, removed once it runs.
#include "backend/web/WebAudioStart.h"

#include <emscripten.h>

EM_JS(void, brisko_resumeAudioOnGesture, (), {
    var sdl = Module["SDL2"];
    if (!sdl || !sdl.audioContext)
        return;
    var context = sdl.audioContext;
    var gestures = [ "pointerup", "pointerdown", "touchend", "mousedown", "keydown", "click" ];
    var resume = function() {
        if (context.state == "running") {
            gestures.forEach(function(name) { window.removeEventListener(name, resume, true); });
            return;
        }
        context.resume().then(
            function() {
                if (context.state == "running")
                    gestures.forEach(
                        function(name) { window.removeEventListener(name, resume, true); });
            },
            function(){});
    };
    // On the window and in the capture phase: before the canvas's handlers, which may stop it.
    gestures.forEach(function(name) { window.addEventListener(name, resume, true); });
});

namespace engine {

void WebAudioStart::resumeOnGesture() {
    brisko_resumeAudioOnGesture();
}

}  // namespace engine
