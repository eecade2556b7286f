// Starting the browser's sound at the player's first gesture.
#pragma once

namespace engine {

// A browser lets a page's sound start only in the handling of a gesture of the player's. SDL's
// own resume listens once each to keydown, mousedown and touchstart; on a phone the first of
// those is a touchstart, which grants no such right, and the canvas's touches send no mouse
// events after it. So the sound is resumed at every gesture that does grant it (a released
// touch or pen, a pressed mouse button, a key) that finds it suspended.
class WebAudioStart {
  public:
    // Once the sound device is open (SdlAudio opened Now), on the page's thread. Without Web
    // Audio there is nothing to start and nothing is listened to.
    static void resumeOnGesture();
};

}  // namespace engine
