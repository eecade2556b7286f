// The share button: a press saves a picture of the whole screen as "Brisko.png" in the data
// folder, replacing the last one.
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
    // Deletes the last capture, asks for a new one and waits, a frame at a time, until it
    // exists. A capture that is never written (a full disk, a folder that cannot be made)
    // leaves it waiting for as long as the button lives, which holds up nothing else.
    engine::Routine CaptureScreenshot(std::string FileName, std::string FullPath);

    std::string fullPathCaptureFileName_;
};

}  // namespace brisko
