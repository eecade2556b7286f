// The review request: at most once a week, on coming back to the foreground, a dialog asks for
// a review in the store; the answer decides when, if ever, it asks again.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "screens/DialogManager.h"
#include "screens/PackedDate.h"

namespace brisko {

class ReviewManager : public engine::Component {
  public:
    static constexpr std::string_view DateTimeLastReviewRequestKey = "DateTimeLastReviewRequestKey";
    static constexpr int REVIEW_AFTER_DAY = 7;
    static constexpr PackedDate::Ticks Limit = std::chrono::days(REVIEW_AFTER_DAY);
    // A build setting (CMake's BRISKO_ANDROID_APP_URL).
    static constexpr std::string_view ANDROID_APP_URL = BRISKO_ANDROID_APP_URL;

    // Set by the scene: the layer the review dialog opens under.
    engine::Ref<engine::SceneObject> DialogCanvas;

    // Going to the background closes a review dialog left open; coming back checks the date.
    void onPause(bool pauseStatus) override;

  private:
    void DeleteDialog();
    void CheckReviewRequest();
    void ShowReviewRequest();
    void ShowReviewRequestCB(DialogManager::ButtonKind kind);
    void NeverShowReviewRequest();
    void ShowReview();

    // The stored date, `defaultDate` when none is stored, nothing when the stored text is not
    // a date (which is then left as it is).
    std::optional<PackedDate> GetDateTime(std::string_view key, PackedDate defaultDate);
    static void SetDateTime(std::string_view key, PackedDate date);
    static PackedDate Now();

    engine::Ref<DialogManager> dm;
    bool toldBadDate_ = false;
};

}  // namespace brisko
