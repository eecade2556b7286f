// Resident memory across back-to-back autoplayed matches in one process.
// Usage: brisko_soak [MATCHES]   (default 1000); prints the resident size after each tenth match.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "FreshPlayer.h"
#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "scene/TableScene.h"
#include "table/GameManager.h"

namespace {
long residentKiB() {
    long pages = 0;
    long resident = 0;
    // The second field is the resident page count; if the file cannot be read, both stay 0 and so
    // does the result.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    // With 4096-byte pages the factor is 4, so 2500 pages give 10000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

int main(int argc, char** argv) {
    const int matches = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Declared before the engine so that it is destroyed after it: the data folder is removed only
    // once the engine is gone.
    FreshPlayer player("soak");
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    brisko::TableScene table = brisko::TableScene::build(engine);
    brisko::InputDriver input(
        [&engine](engine::PlatformEvent event) { engine.injectEvent(std::move(event)); });
    brisko::AutoPlayer bot(engine, table, input);
    engine.launch();

    long afterTenth = 0;
    long frames = 0;
    bool wasShown = false;
    // Each pass is one frame, not one match; a count of 0, or text atoi cannot read, plays none.
    for (int played = 0; played < matches;) {
        engine.step();
        ++frames;
        const bool shown = table.gameManager().IsShowResult();
        // A result can stay up for many frames, so only the frame where it first appears counts as
        // a match.
        if (shown && !wasShown) {
            ++played;
            if (played % 100 == 0 || played == 10)
                std::printf("match %5d  frame %10ld  resident %ld KiB\n", played, frames,
                            residentKiB());
            // Measured after the first report: its output buffer is not the game's growth.
            if (played == 10)
                afterTenth = residentKiB();
        }
        wasShown = shown;
    }
    const long last = residentKiB();
    // Growth needs at least 10 matches, as its baseline is taken at the tenth.
    std::printf("resident after match 10: %ld KiB, after match %d: %ld KiB, growth %ld KiB\n",
                afterTenth, matches, last, last - afterTenth);
    return 0;
}
