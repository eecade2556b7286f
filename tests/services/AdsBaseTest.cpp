// The provider life cycle: set up and request at creation; after every show the scene's event
// is raised before the next advert is requested.
#include "services/AdsBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

class RecordingProvider : public brisko::AdsBase {
  public:
    explicit RecordingProvider(std::vector<std::string>& log) : log_(log) {}
    int result = 0;  // what the next Show reports: 0 closed, 1 skipped, 2 failed

    void Show() override {
        if (result == 0)
            OnCloseAds();
        else if (result == 1)
            OnSkippedAds();
        else
            OnFailedAds();
    }
    bool IsReady() override { return true; }

  protected:
    void Init() override { record("init"); }
    void Request() override { record("request"); }

  private:
    void record(const char* what) { log_.push_back(what); }
    std::vector<std::string>& log_;
};

class AdsBaseTest : public testing_support::EngineFixture {};

TEST_F(AdsBaseTest, RequestsAtCreationAndRaisesEachEndOfAShowBeforeTheNextRequest) {
    std::vector<std::string> log;
    auto& holder = scene().createObject("Ads");
    auto& provider = holder.addComponent<RecordingProvider>(log);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "request"}));
    log.clear();
    provider.OnFinished.addListener([&] { log.push_back("finished"); });
    provider.OnSkipped.addListener([&] { log.push_back("skipped"); });
    provider.OnFailed.addListener([&] { log.push_back("failed"); });

    for (int result : {0, 1, 2}) {
        provider.result = result;
        provider.Show();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"finished", "request", "skipped", "request", "failed",
                                             "request"}));
}

}  // namespace
