// Keeping alsa-lib's own error lines off the terminal: SDL's ALSA driver reports what failed
// through SDL_GetError, which the game's one line about the sound device says.
#pragma once

namespace engine {

class AlsaErrors {
  public:
    // Gives libasound, where the system has it, an error handler that drops every line; it
    // prints a line for each step of a failed opening otherwise (eight without a sound card).
    // Loads the library SDL's ALSA driver loads, and keeps it; call before the audio starts.
    static void silence();
};

}  // namespace engine
