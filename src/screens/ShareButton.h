// The share button: a press saves a picture of the whole screen as "Brisko.png" in the data
// folder, replacing the last one only once the new one is whole on disk, and a note says where
// it went.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace brisko {

class ShareButton : public engine::Component {
  public:
    // Set by the scene: the element that draws the button's face, and the face it shows.
    engine::Ref<engine::Image> ButtonImage;
    std::string AndroidImage;
    // Set by the scene; without a button this component stays inert.
    engine::Ref<engine::Button> Button;

    // Set by the scene: a note, hidden until a picture is saved, that says where it went.
    engine::Ref<engine::SceneObject> Note;
    engine::Ref<engine::TextLabel> NoteText;
    static constexpr float kNoteSeconds = 4.0f;

    const std::string CaptureFileName = "Brisko.png";

    engine::Routine onStart() override;
    // The note for a picture saved at `path`: our own words, in the player's language as the
    // help is.
    static std::string noteFor(const std::string& path);

  private:
    void Share();
    // Asks for a capture and waits, a frame at a time, until it is written or failed. A failed
    // one (a full disk, a folder that cannot be made, something planted at the name) ends the
    // wait too; the writer has said why in one log line, and the last picture is kept. A
    // written one shows the note.
    engine::Routine CaptureScreenshot(std::string FileName);

    // Shows the note for kNoteSeconds; a newer picture's note starts it over.
    // Says for a few seconds that the picture went to `place`.
    engine::Routine showNote(std::string place);

    std::string fullPathCaptureFileName_;
    int notes_ = 0;  // notes shown: only the last one hides it
};

}  // namespace brisko
