// The game's whole state as the trace's `state` event shows it (the script's `dump`): a view
// that only reads. What changes is traced where it changes (table/TableTrace and the game's
// classes).
#pragma once

#include "engine/core/Trace.h"
#include "scene/TableScene.h"

namespace brisko {

class TableWatch {
  public:
    explicit TableWatch(const TableScene& table) : table_(table) {}

    engine::Trace::Fields state() const;

  private:
    engine::Trace::Fields animState() const;
    engine::Trace::Fields dialogCanvasPanels() const;
    static engine::Trace::Fields statisticsState();

    const TableScene& table_;
};

}  // namespace brisko
