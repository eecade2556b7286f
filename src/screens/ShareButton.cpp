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
    startRoutine(CaptureScreenshot(CaptureFileName, fullPathCaptureFileName_));
}

engine::Routine ShareButton::CaptureScreenshot(std::string FileName, std::string FullPath) {
    // Deleting first means an older picture cannot end the wait.
    if (engine::Files::exists(FullPath) && !engine::Files::remove(FullPath))
        co_return;
    engine::ScreenCapture::captureIntoDataFolder(FileName);
    while (!engine::Files::exists(FullPath))
        co_await engine::NextFrame{};
}

}  // namespace brisko
