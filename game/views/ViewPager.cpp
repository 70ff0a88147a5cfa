/*
 * Keeps the current page number and shows the arrows that lead somewhere. A press moves the
 * pointer first, then plays the sound and calls the view, so GetItemsToShow already returns the
 * new page inside the callback.
 */
#include "game/views/ViewPager.h"

#include "game/audio/AudioManager.h"

namespace game {

void ViewPager::Init(std::function<void()> onPressLeft, std::function<void()> onPressRight,
                     int numberOfItemsPerPage, AudioClipID playOnClick) {
    PagePointer = 1;
    OnPressLeft = std::move(onPressLeft);
    OnPressRight = std::move(onPressRight);
    NumberOfItemsPerPage = numberOfItemsPerPage;
    audioClip = playOnClick;
}

void ViewPager::HideButtons() {
    if (pagerButtons) pagerButtons->SetActive(false);
}

void ViewPager::SetPageButtons(int numberOfSellItemsInTotal) {
    if (NumberOfItemsPerPage >= numberOfSellItemsInTotal) {
        HideButtons();
        return;
    }
    if (pagerButtons) pagerButtons->SetActive(true);
    if (pagerButtonLeft) pagerButtonLeft->SetActive(PagePointer != 1);
    // With 25 items, 10 per page, page 2 shows the right arrow (20 < 25) and page 3 hides it (30
    // is not below 25).
    if (pagerButtonRight)
        pagerButtonRight->SetActive(PagePointer * NumberOfItemsPerPage < numberOfSellItemsInTotal);
}

void ViewPager::PressLeftSellButton() {
    PagePointer = std::max(1, PagePointer - 1);
    PlayPressSound();
    if (OnPressLeft) OnPressLeft();
}

void ViewPager::PressRightSellButton() {
    // There is no upper limit here; hiding the right arrow on the last page is what stops further
    // steps.
    ++PagePointer;
    PlayPressSound();
    if (OnPressRight) OnPressRight();
}

void ViewPager::PlayPressSound() const {
    if (audioClip == kNoSound) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(audioClip, kPressVolume);
}

}  // namespace game
