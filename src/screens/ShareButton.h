// The share button: a press saves a picture of the whole screen as "Brisko.png" in the data
// folder, replacing the last one only once the new one is whole on disk.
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

    const std::string CaptureFileName = "Brisko.png";
    const std::string& FullPathCaptureFileName() const { return fullPathCaptureFileName_; }

    engine::Routine onStart() override;

  private:
    void Share();
    // Asks for a capture and waits, a frame at a time, until it is written or failed. A failed
    // one (a full disk, a folder that cannot be made, something planted at the name) ends the
    // wait too; the writer has said why in one log line, and the last picture is kept.
    engine::Routine CaptureScreenshot(std::string FileName);

    std::string fullPathCaptureFileName_;
};

}  // namespace brisko
