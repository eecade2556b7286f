// Traces what the table shows that no single game call announces: the set of Brisko panels on
// screen and the label texts, and dumps the whole table's state on request.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "scene/TableScene.h"

namespace brisko {

class TableWatch {
  public:
    // Hooks the labels and looks at the panels at the end of every frame.
    TableWatch(engine::Engine& engine, const TableScene& table);

    engine::Trace::Fields state() const;

  private:
    void endOfFrame();

    const TableScene& table_;
    std::vector<bool> lastShown_;  // one flag a pile, in the order of table_.piles()
};

}  // namespace brisko
