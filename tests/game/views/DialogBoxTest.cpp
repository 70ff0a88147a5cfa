// The message box and its ready-made boxes, pressed through their real buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/UiStyle.h"
#include "tests/game/views/ViewsFixture.h"

using game::DialogBoxExtra;
using game::DialogBoxHelper;
using game::ViewType;

namespace {

// Each test opens boxes through DialogBoxHelper's static functions, presses a button with Click
// and reads the outcome from the scene held in s. There is one box object for all openings, so
// several tests open boxes in a row to see that nothing of the last one remains. A click on Ok,
// Yes or No closes the box and runs the matching action, if there is one.
class DialogBox : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // The scene has to exist before a helper is called, since without a message box the
        // helpers only log.
        s = BuildScene();
    }

    std::string MainText() const { return s.box->mainText->text(); }
    static std::string LabelOf(const engine::Button* button) {
        return game::UiStyle::ButtonLabel(*button)->text();
    }
    // Asks the view manager rather than the box, so it also shows that the manager's record is up
    // to date.
    bool Showing() const { return s.manager->IsActive(ViewType::DialogBox); }

    viewstest::SceneViews s;
};

TEST_F(DialogBox, EveryReadyMadeBoxShowsItsTextButtonsAndExtra) {
    enum class Buttons { Ok, YesNo };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string text;
        Buttons buttons;
        // Whether the button to the store appears beside OK; of these boxes only the two about
        // missing currency have it.
        bool store;
    };
    int equipped = 0, declined = 0;
    const Case cases[] = {
        {"not enough gold", DialogBoxHelper::CreateNotEnoughGoldDialog, T("General.NotEnoughGold"),
         Buttons::Ok, true},
        {"not enough rubies", DialogBoxHelper::CreateNotEnoughRubysDialog, T("General.NotEnoughRubies"),
         Buttons::Ok, true},
        {"equip item",
         [&] { DialogBoxHelper::CreateEquipItemDialog([&] { ++equipped; }, [&] { ++declined; }); },
         T("Inventory.EquipItem"), Buttons::YesNo, false},
        {"no internet", DialogBoxHelper::CreateNoInternetPopup, T("General.InternetNeeded"), Buttons::Ok,
         false},
        {"no cloud space", DialogBoxHelper::CreateNoCloudSpaceIOS, "No space for Cloud Save.", Buttons::Ok,
         false},
        {"pvp not available", DialogBoxHelper::CreatePvPNotAvailable, "PvP is currently not available",
         Buttons::Ok, false},
        {"inventory full", DialogBoxHelper::CreateInventoryFull, T("Inventory.Full"), Buttons::Ok, false},
        {"could not connect", DialogBoxHelper::CreateCouldNotConnectToInternet,
         T("General.CouldNotConnect") + "\n\n" + T("General.FeaturesNotAvailable"), Buttons::Ok, false},
    };
    // Capturing starts before the loop, so the check after it covers the texts of every row.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // Stops the test here if no box came up, because the checks and clicks below would then
        // say nothing about this row.
        ASSERT_TRUE(Showing());
        EXPECT_EQ(MainText(), c.text);
        EXPECT_EQ(s.box->OkButtons->activeSelf(), c.buttons == Buttons::Ok);
        EXPECT_EQ(s.box->YesNoButtons->activeSelf(), c.buttons == Buttons::YesNo);
        EXPECT_EQ(s.box->sendToStoreButton->activeSelf(), c.store);
        EXPECT_FALSE(s.box->pvpPunishment->activeSelf());
        EXPECT_TRUE(s.box->isInsideAnotherView);
        EXPECT_FALSE(static_cast<bool>(s.box->OnClose));
        if (c.buttons == Buttons::Ok) {
            EXPECT_EQ(LabelOf(s.box->OkButton), T("General.OkCapital"));
            // The click also closes the box, so the next row starts with none open.
            Click(*s.box->OkButton);
        } else {
            EXPECT_EQ(LabelOf(s.box->YesButton), T("General.Yes"));
            EXPECT_EQ(LabelOf(s.box->NoButton), T("General.No"));
            Click(*s.box->YesButton);
        }
        EXPECT_FALSE(Showing());
    }
    // One row has a Yes button and the loop presses Yes there, so the accepting action ran once
    // and the declining one not at all.
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(declined, 0);
    // Every key has its English text.
    EXPECT_FALSE(log.Contains("Failed to get translation"));
}

TEST_F(DialogBox, CallersOwnBoxesRunTheRightActionOnce) {
    // Each action appends to this one string, so a wrong action, a second run or a wrong order
    // would all show: "no" after the first box, "no,ok" after the second.
    std::string ran;
    DialogBoxHelper::CreateYesNoDialog(
        "Sell it?", "Sell", "Keep", [&] { ran += "yes"; }, [&] { ran += "no"; });
    EXPECT_EQ(MainText(), "Sell it?");
    EXPECT_EQ(LabelOf(s.box->YesButton), "Sell");
    EXPECT_EQ(LabelOf(s.box->NoButton), "Keep");
    Click(*s.box->NoButton);
    EXPECT_EQ(ran, "no");
    EXPECT_FALSE(Showing());

    DialogBoxHelper::CreateOkDialogue("Done.", "Fine", [&] { ran += ",ok"; });
    EXPECT_EQ(LabelOf(s.box->OkButton), "Fine");
    Click(*s.box->OkButton);
    EXPECT_EQ(ran, "no,ok");
    // Without an action the button only closes.
    DialogBoxHelper::CreateOkDialogue("Done.", "Fine", nullptr);
    Click(*s.box->OkButton);
    EXPECT_FALSE(Showing());
}

TEST_F(DialogBox, TrophyPanelShowsTheChangeInWhiteOrPureRed) {
    struct Case {
        int value;
        const char* text;
        engine::Color color;
    };
    // Only a value below zero is red and carries a sign; zero counts as no loss and stays white,
    // and a gain has no plus.
    const Case cases[] = {
        {-30, "-30", {1, 0, 0, 1}}, {12, "12", engine::Color::White()}, {0, "0", engine::Color::White()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The box is not closed between rows, so each opening must overwrite the text and colour
        // of the one before: the white of 12 has to replace the red of -30.
        DialogBoxHelper::CreateOkDialogue("Trophies", "OK", nullptr, DialogBoxExtra::PvPPunishment, c.value);
        EXPECT_TRUE(s.box->pvpPunishment->activeSelf());
        EXPECT_EQ(s.box->pvpLabel->text(), c.text);
        EXPECT_EQ(s.box->pvpLabel->color(), c.color);
        EXPECT_FALSE(s.box->sendToStoreButton->activeSelf());
    }
    // Any other box hides the panel and empties it.
    DialogBoxHelper::CreateNoInternetPopup();
    EXPECT_FALSE(s.box->pvpPunishment->activeSelf());
    EXPECT_EQ(s.box->pvpLabel->text(), "");
}

TEST_F(DialogBox, YesNoBoxOverAStoreBoxSwitchesGroupsAndHidesTheExtras) {
    DialogBoxHelper::CreateNotEnoughRubysDialog();
    DialogBoxHelper::CreateOkDialogue("Trophies", "OK", nullptr, DialogBoxExtra::PvPPunishment, 5);
    // Third box in a row without a close. The first showed the store button and the second the
    // trophy panel, so both extras and the OK group have to be switched off here.
    DialogBoxHelper::CreateEquipItemDialog(nullptr, nullptr);
    EXPECT_TRUE(s.box->YesNoButtons->activeSelf());
    EXPECT_FALSE(s.box->OkButtons->activeSelf());
    EXPECT_FALSE(s.box->sendToStoreButton->activeSelf());
    EXPECT_FALSE(s.box->pvpPunishment->activeSelf());
    // Both actions are null, so No has nothing to run and must still close the box.
    Click(*s.box->NoButton);
    EXPECT_FALSE(Showing());
}

TEST_F(DialogBox, StoreButtonClosesWithoutTheActionAndOpensThePurchaseScreen) {
    int accepted = 0;
    DialogBoxHelper::CreateOkDialogue(
        T("General.NotEnoughRubies"), "OK", [&] { ++accepted; }, DialogBoxExtra::StoreButton);
    ASSERT_TRUE(s.box->sendToStoreButton->activeSelf());
    Click(*s.box->sendToStoreButton->GetComponent<engine::Button>());
    EXPECT_FALSE(Showing());
    // Going to the store is not the same as accepting: the OK action passed above stays unused.
    EXPECT_EQ(accepted, 0);
    EXPECT_TRUE(s.manager->IsActive(ViewType::IAP));
    EXPECT_EQ(s.iap->opened, 1);
    // The purchase screen is an ordinary view: the HUD makes way for it.
    EXPECT_FALSE(s.hudBottom->activeSelf());
}

TEST_F(DialogBox, FollowUpBoxOpenedByAnActionStaysOpen) {
    int confirmed = 0;
    // The Yes action reuses the box while its click is still being handled. If the box closed
    // itself after running the action, it would close the follow-up too.
    DialogBoxHelper::CreateYesNoDialog(
        "Load the cloud save?", "Yes", "No",
        [&] { DialogBoxHelper::CreateOkDialogue("Loaded.", "OK", [&] { ++confirmed; }); }, nullptr);
    Click(*s.box->YesButton);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(MainText(), "Loaded.");
    EXPECT_TRUE(s.box->OkButtons->activeSelf());
    EXPECT_FALSE(s.box->YesNoButtons->activeSelf());

    // The second OK must run the follow-up's own action, not the Yes action again, and this time
    // the box does close.
    Click(*s.box->OkButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(Showing());
}

TEST_F(DialogBox, SceneWithoutAMessageBoxLogsInsteadOfShowing) {
    engine::GameObject::Destroy(&s.manager->gameObject());
    // One frame lets the destruction finish before the helper looks for a box.
    Step();
    engine::LogCapture log;
    DialogBoxHelper::CreateNoInternetPopup();
    EXPECT_TRUE(log.Contains("No message box in this scene"));
    // CreateView returns null in such a scene, so its callers have to check the result.
    EXPECT_EQ(DialogBoxHelper::CreateView(), nullptr);
}

}  // namespace
