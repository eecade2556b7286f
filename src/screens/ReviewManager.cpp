// The weekly check, the review dialog and its answers.
#include "screens/ReviewManager.h"

#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/Clock.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace brisko {

// Decides, each time the game comes back to the foreground, whether to ask for a review. The
// stored date drives it: the check reads it, opens the dialog once Limit has passed, and the
// answer writes the date that rules the next check. The earliest date stands for "never checked"
// and the latest for "never ask again". The open dialog is kept in `dm` so that going to the
// background can close it.
void ReviewManager::onPause(bool pauseStatus) {
    if (pauseStatus) {
        DeleteDialog();
    } else {
        CheckReviewRequest();
    }
}

void ReviewManager::DeleteDialog() {
    if (!dm)
        return;
    dm->Finish();
    dm = nullptr;
}

void ReviewManager::CheckReviewRequest() {
    // No stored date comes back as MinValue and starts the first week below; an unreadable one
    // comes back empty and ends the check without overwriting it.
    const auto stored = GetDateTime(DateTimeLastReviewRequestKey, PackedDate::MinValue());
    if (!stored)
        return;
    PackedDate last = *stored;
    // A first check starts the first week.
    if (last.ticks() == PackedDate::MinValue().ticks()) {
        last = Now();
        SetDateTime(DateTimeLastReviewRequestKey, last);
    }
    // Exactly seven days is enough; six days and 23 hours is not. After a first check the
    // difference is about zero, so no dialog opens then.
    if (Now() - last >= Limit)
        ShowReviewRequest();
}

void ReviewManager::ShowReviewRequest() {
    if (!DialogCanvas)
        return;
    dm = DialogManager::Instantiate(*DialogCanvas);
    if (!dm)
        return;
    dm->Show(DialogManager::Mode::Review,
             [self = engine::Ref<ReviewManager>(this)](DialogManager::ButtonKind kind) {
                 if (self)
                     self->ShowReviewRequestCB(kind);
             });
}

void ReviewManager::ShowReviewRequestCB(DialogManager::ButtonKind kind) {
    switch (kind) {
        case DialogManager::ButtonKind::ReviewNo:
            NeverShowReviewRequest();
            break;
        case DialogManager::ButtonKind::ReviewLater:
            SetDateTime(DateTimeLastReviewRequestKey, Now());
            break;
        case DialogManager::ButtonKind::ReviewYes:
            // Stored before the store page opens: leaving for it can pause the game, and the check
            // on return must already find the final date.
            NeverShowReviewRequest();
            ShowReview();
            break;
        default:
            // Dismissed: the old date stays, so the next return asks again.
            break;
    }
}

// The latest date lies after the present, so the difference in the check is negative and never
// reaches Limit.
void ReviewManager::NeverShowReviewRequest() {
    SetDateTime(DateTimeLastReviewRequestKey, PackedDate::MaxValue());
}

void ReviewManager::ShowReview() {
    engine::Application::OpenURL(std::string(ANDROID_APP_URL));
}

std::optional<PackedDate> ReviewManager::GetDateTime(std::string_view key, PackedDate defaultDate) {
    if (!engine::Settings::hasKey(key))
        return defaultDate;
    // A value of another type reads as this text, which is no number.
    const std::string text = engine::Settings::getString(key, "(not a text)");
    if (text.empty())
        return defaultDate;
    std::optional<PackedDate> date;
    if (const auto packed = PackedDate::ParseDecimal(text))
        date = PackedDate::FromBinary(*packed);
    // The check runs on every return, so the flag keeps this component to one warning.
    if (!date && !toldBadDate_) {
        toldBadDate_ = true;
        engine::Log::warning("the stored " + std::string(key) + " \"" + text +
                             "\" is not a date: no review request is made, and it is kept");
    }
    return date;
}

// Writes the packed date as decimal text, the form GetDateTime parses back.
void ReviewManager::SetDateTime(std::string_view key, PackedDate date) {
    engine::Settings::setString(key, std::to_string(date.ToBinary()));
}

PackedDate ReviewManager::Now() {
    return PackedDate::LocalTime(engine::Engine::current().backend().clock().wallClock());
}

}  // namespace brisko
