// A panel opened on the dialog canvas that the back key closes (a dialog, help, settings).
#pragma once

namespace brisko {

class DialogCanvasPanel {
  public:
    virtual ~DialogCanvasPanel() = default;
    // A dialog closes with the answer None; the help and settings panels close as by their
    // own close control.
    virtual void CloseByBackKey() = 0;
};

}  // namespace brisko
