// Capturing the screen into the data folder, and the note that says where the picture went.
#include "screens/ShareButton.h"

#include "engine/core/Application.h"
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
    if (capture.isWritten() && Note)
        startRoutine(
            showNote(capture.place().empty() ? fullPathCaptureFileName_ : capture.place()));
}

engine::Routine ShareButton::showNote(std::string place) {
    const int note = ++notes_;
    if (NoteText)
        NoteText->setText(noteFor(place));
    Note->setActive(true);
    co_await engine::WaitRealSeconds{kNoteSeconds};
    if (note == notes_ && Note)
        Note->setActive(false);
}

std::string ShareButton::noteFor(const std::string& path) {
    const bool japanese = engine::Application::systemLanguage() == "ja";
    return (japanese ? "画像を保存しました:\n" : "Picture saved:\n") + path;
}

}  // namespace brisko
