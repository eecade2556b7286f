// Capturing the screen into the data folder.
#include "screens/ShareButton.h"

#include "engine/core/Routine.h"
#include "engine/storage/Files.h"
#include "engine/ui/UIRenderer.h"

namespace brisko {

engine::Routine ShareButton::onStart() {
    if (ButtonImage)
        ButtonImage->setSprite(AndroidImage);
    fullPathCaptureFileName_ =
        engine::Files::join(engine::Files::dataFolder(), CaptureFileName).string();
    if (Button)
        Button->clicked.addListener(this, &ShareButton::Share);
    return {};
}

void ShareButton::Share() {
    startRoutine(CaptureScreenshot(CaptureFileName));
}

engine::Routine ShareButton::CaptureScreenshot(std::string FileName) {
    // This capture's own outcome, not the file's presence: an older picture cannot end the wait.
    const engine::CaptureResult capture = engine::ScreenCapture::captureIntoDataFolder(FileName);
    while (capture.isPending())
        co_await engine::NextFrame{};
}

}  // namespace brisko
