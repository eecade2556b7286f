// A placement of the video network. The network loads its placements by itself; readiness is
// asked of its default placement, the show of the provider's own, and a show that placement
// cannot give ends as failed.
#pragma once

#include <string>

#include "engine/backend/AdvertNetworks.h"
#include "services/AdsBase.h"

namespace brisko {

class AdsVideoNetwork : public AdsBase {
  public:
    void Show() override;
    bool IsReady() override;
    // The placement on the video network.
    virtual std::string ZoneId() const = 0;

  protected:
    void Init() override {}
    void Request() override;

  private:
    void HandleShowResult(engine::AdResult result);
    // The trace's name of the provider.
    virtual const char* name() const = 0;
};

}  // namespace brisko
