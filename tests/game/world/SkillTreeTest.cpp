// The skill tree: availability and greying on a small tree, the selection panel's buy button, the
// purchase (saved at once, never below zero points, never twice), the line fill, the effects by
// cost, the keys, and the tree data's checks.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/common/GlobalShaders.h"
#include "tests/game/world/WorldGearFixture.h"

namespace worldtest {
namespace {

using game::LevelUnlockID;
using game::SkillTreeData;

// A -> B, A -> C, B | C -> D, as four unlocks of the catalogue.
constexpr LevelUnlockID A = LevelUnlockID::MaxHP1;
constexpr LevelUnlockID B = LevelUnlockID::MaxHP2;
constexpr LevelUnlockID C = LevelUnlockID::MaxHP3;
constexpr LevelUnlockID D = LevelUnlockID::MaxHP4;

SkillTreeData SmallTree() {
    SkillTreeData tree;
    tree.size = {600.0f, 400.0f};
    tree.nodes = {{A, {100.0f, 200.0f}, {}},
                  {B, {250.0f, 100.0f}, {A}},
                  {C, {250.0f, 300.0f}, {A}},
                  {D, {400.0f, 200.0f}, {B, C}}};
    tree.lines = {{A, B}, {A, C}, {B, D}, {C, D}};
    return tree;
}

class SkillTree : public WorldGearTest {
protected:
    void SetUp() override {
        WorldGearTest::SetUp();
        // Costs of 1, 4, 5 and 2 skill points: the three effect sizes.
        SetCost(A, 1);
        SetCost(B, 4);
        SetCost(C, 5);
        SetCost(D, 2);
        BuildScene(SmallTree());
    }
    static void SetCost(LevelUnlockID id, int cost) {
        game::LevelUnlock entry = game::CharacterLevelUpManager::GetUnlock(id);
        entry.CostToUnlock = cost;
        game::CharacterLevelUpManager::AddLevelUnlock(entry);
    }
    void Open() {
        manager->OpenView(game::ViewType::SkillTreeView);
        Layout();
    }
    game::SkillTreeSkill* Node(LevelUnlockID id) const { return skillTree->FindNode(id); }
    static bool Grey(const game::SkillTreeSkill* node) {
        return game::GreyMaterial::IsApplied(*node->background) && node->costLabel->color() == game::SkillTreeSkill::kGreyText;
    }
    game::SkillTreeLine* Line(LevelUnlockID from, LevelUnlockID to) const {
        for (game::SkillTreeLine* line : skillTree->skillTreeLines)
            if (line->from->ID == from && line->to->ID == to) return line;
        return nullptr;
    }
    static bool ButtonShown(const engine::Button* button) { return button->gameObject().activeSelf(); }
};

// Only the root is open at first; buying it opens both its dependants, and one of D's two
// prerequisites is enough.
TEST_F(SkillTree, AvailabilityAndGreyingFollowThePrerequisites) {
    Open();
    ASSERT_EQ(skillTree->skillTreesSkills.size(), 4u);
    ASSERT_EQ(skillTree->skillTreeLines.size(), 4u);
    EXPECT_FALSE(Grey(Node(A)));
    EXPECT_TRUE(Grey(Node(B)));
    EXPECT_TRUE(Grey(Node(C)));
    EXPECT_TRUE(Grey(Node(D)));

    Profile().UnlockTreeSkill(A);
    manager->CloseView(game::ViewType::SkillTreeView);
    Open();
    EXPECT_FALSE(Grey(Node(B)));
    EXPECT_FALSE(Grey(Node(C)));
    EXPECT_TRUE(Grey(Node(D)));
    EXPECT_FLOAT_EQ(Line(A, B)->Fill(), 0.0f);
    EXPECT_EQ(Line(A, B)->image->color(), engine::Color::White());
    EXPECT_EQ(Line(B, D)->image->color(), game::SkillTreeLine::kGreyLine);

    Profile().UnlockTreeSkill(C);
    manager->CloseView(game::ViewType::SkillTreeView);
    Open();
    EXPECT_TRUE(Node(D)->CanBeUnlocked());
    EXPECT_FALSE(Grey(Node(D)));
    // A bought node's lines to bought neighbours are full.
    EXPECT_FLOAT_EQ(Line(A, C)->Fill(), 1.0f);
    EXPECT_FALSE(Node(C)->costParent->activeSelf());
}

// The buy button: hidden for a bought or closed node, shown for an open one and pressable exactly
// when the points reach the cost (below, at and above it).
TEST_F(SkillTree, TheBuyButtonByPointsAndState) {
    Profile().UnlockTreeSkill(A);
    const struct {
        int level, costOfB;
        LevelUnlockID node;
        bool shown, pressable;
    } cases[] = {
        {2, 4, B, true, false},   // 3 points, cost 4
        {2, 3, B, true, true},    // 3 points, cost 3
        {3, 4, B, true, true},    // 7 points, cost 4
        {3, 4, A, false, false},  // bought
        {3, 4, D, false, false},  // closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.costOfB) + " on " + engine::EnumToString(c.node));
        SetLevel(c.level);
        SetCost(B, c.costOfB);
        Open();
        skillTree->SetClickedSkill(Node(c.node));
        EXPECT_TRUE(Shown(skillTree->clickedSkill));
        EXPECT_EQ(ButtonShown(skillTree->upgradeButton), c.shown);
        if (c.shown) {
            EXPECT_EQ(skillTree->upgradeButton->interactable(), c.pressable);
        }
        EXPECT_EQ(Text(skillTree->nameClickedSkill), game::CharacterLevelUpManager::GetUnlock(c.node).GetName());
        EXPECT_EQ(Text(skillTree->costClickedSkill),
                  std::to_string(game::CharacterLevelUpManager::GetUnlock(c.node).CostToUnlock));
        // A closed node's picture is grey; the backdrop tells a bought node.
        EXPECT_EQ(game::GreyMaterial::IsApplied(*skillTree->imageClickedSkill), c.node == D);
        EXPECT_EQ(skillTree->backgroundSkill->sprite()->name,
                  c.node == A ? skillTree->unlockedSprite : skillTree->lockedSprite);
        manager->CloseView(game::ViewType::SkillTreeView);
    }
}

// Buying below, at and above the cost, and twice in one frame: the points never go below zero and
// the node is bought once; each purchase is saved at once, without the backup.
TEST_F(SkillTree, BuyingRechecksAtThePressAndSavesAtOnce) {
    SetLevel(1);
    Open();
    skillTree->SetClickedSkill(Node(A));
    const int saves = Saves();
    skillTree->OnPressUnlock();  // 0 points, cost 1
    EXPECT_FALSE(Profile().HasUnlockedTreeSkill(A));
    EXPECT_EQ(Saves(), saves);

    SetLevel(2);  // 4 points
    skillTree->SetClickedSkill(Node(A));
    engine::LogCapture log;
    skillTree->OnPressUnlock();
    skillTree->OnPressUnlock();
    EXPECT_TRUE(Profile().HasUnlockedTreeSkill(A));
    EXPECT_EQ(Profile().GetNumberOfAvailableSkillPoints(), 3);
    EXPECT_FALSE(log.Contains("Has alreade been unlocked"));
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(Played(game::AudioClipID::StartLevel), 1);
    EXPECT_EQ(Text(skillTree->availableSkillPoints), "3");
    EXPECT_TRUE(game::SaveHandler::Instance().GetSaveData().treeSkillUnlocks.contains(A));

    // C costs 5 with 3 left: closed to the press even when called by hand.
    skillTree->SetClickedSkill(Node(C));
    EXPECT_FALSE(skillTree->upgradeButton->interactable());
    skillTree->OnPressUnlock();
    EXPECT_FALSE(Profile().HasUnlockedTreeSkill(C));
    // D is closed (neither B nor C bought), whatever the points.
    SetLevel(5);
    skillTree->SetClickedSkill(Node(D));
    skillTree->OnPressUnlock();
    EXPECT_FALSE(Profile().HasUnlockedTreeSkill(D));
    EXPECT_GE(Profile().GetNumberOfAvailableSkillPoints(), 0);

    // Two presses of the real button in one frame buy once.
    skillTree->SetClickedSkill(Node(B));
    Layout();
    const engine::Vec2 at = engine::UiTestDriver::ScreenCenter(*skillTree->upgradeButton);
    engine::UiTestDriver::Tap(at);
    skillTree->OnPressUnlock();
    EXPECT_TRUE(Profile().HasUnlockedTreeSkill(B));
    EXPECT_EQ(Profile().GetNumberOfAvailableSkillPoints(), 16 - 1 - 4);
}

// A node without a bought neighbour lights at once; one beside bought neighbours fills its lines
// in exactly 25 frames, then lights, and its effect plays once for both lines.
TEST_F(SkillTree, LinesFillInTwentyFiveFramesAndTheEffectPlaysOnce) {
    SetLevel(6);
    Open();
    skillTree->SetClickedSkill(Node(A));
    skillTree->OnPressUnlock();
    EXPECT_EQ(Node(A)->background->sprite()->name, Node(A)->unlocked);
    EXPECT_EQ(skillTree->small->PlayCount(), 1);
    EXPECT_EQ(Played(game::AudioClipID::Victory), 1);

    for (LevelUnlockID id : {B, C}) {
        skillTree->SetClickedSkill(Node(id));
        skillTree->OnPressUnlock();
        for (int frame = 0; frame < 25; ++frame) Step();
    }
    EXPECT_EQ(skillTree->medium->PlayCount(), 1);  // B: cost 4
    EXPECT_EQ(skillTree->big->PlayCount(), 1);     // C: cost 5

    skillTree->SetClickedSkill(Node(D));
    skillTree->OnPressUnlock();
    EXPECT_NE(Node(D)->background->sprite()->name, Node(D)->unlocked);
    EXPECT_NEAR(Line(B, D)->Fill(), 0.04f, 1e-6f);
    for (int frame = 0; frame < 23; ++frame) Step();
    EXPECT_LT(Line(B, D)->Fill(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Line(B, D)->Fill(), 1.0f);
    EXPECT_FLOAT_EQ(Line(C, D)->Fill(), 1.0f);
    Step();
    EXPECT_EQ(Node(D)->background->sprite()->name, Node(D)->unlocked);
    EXPECT_EQ(skillTree->medium->PlayCount(), 2);  // D: cost 2, once for its two lines
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_EQ(skillTree->medium->PlayCount(), 2);
    EXPECT_EQ(skillTree->menuFx->PlayCount(), 4);
}

// The arrows choose the nearest node that way with the ring on the buy button; Enter buys.
TEST_F(SkillTree, KeysChooseAndBuy) {
    SetLevel(3);
    Open();
    engine::UiTestDriver::PressKey(engine::Key::Right);
    EXPECT_EQ(skillTree->activeSkill, Node(A));
    EXPECT_EQ(engine::FocusRing::Focused(), skillTree->upgradeButton);
    engine::UiTestDriver::PressKey(engine::Key::Return);
    EXPECT_TRUE(Profile().HasUnlockedTreeSkill(A));
    engine::UiTestDriver::PressKey(engine::Key::Right);
    EXPECT_TRUE(skillTree->activeSkill == Node(B) || skillTree->activeSkill == Node(C)) << engine::EnumToString(skillTree->activeSkill->ID);
    engine::UiTestDriver::PressKey(engine::Key::Right);
    EXPECT_EQ(skillTree->activeSkill, Node(D));
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    EXPECT_FALSE(skillTree->IsShowing);
}

// A stray child among the nodes or lines is logged and left out.
TEST_F(SkillTree, AStrayLayoutChildIsSkipped) {
    engine::GameObject::Create("Stray", &skillTree->skillHolder->gameObject());
    engine::GameObject::Create("StrayLine", &skillTree->lineHolder->gameObject());
    engine::LogCapture log;
    Open();
    EXPECT_EQ(skillTree->skillTreesSkills.size(), 4u);
    EXPECT_EQ(skillTree->skillTreeLines.size(), 4u);
    EXPECT_TRUE(log.Contains("Stray is no node"));
    EXPECT_TRUE(log.Contains("StrayLine is no line"));
}

// What the checker finds in broken trees.
TEST(SkillTreeData, TheCheckerNamesEachFault) {
    const std::vector<std::pair<LevelUnlockID, int>> costs = {{A, 1}, {B, 4}, {C, 5}, {D, 2}};
    struct Case {
        const char* name;
        SkillTreeData tree;
        std::string problem;
    };
    std::vector<Case> cases;
    auto add = [&cases](const char* name, SkillTreeData tree, std::string problem) {
        cases.push_back({name, std::move(tree), std::move(problem)});
    };
    add("valid", SmallTree(), "");
    SkillTreeData noCost = SmallTree();
    noCost.nodes.push_back({LevelUnlockID::Reward, {550.0f, 200.0f}, {D}});
    noCost.lines.push_back({D, LevelUnlockID::Reward});
    add("no cost row", noCost, "Reward has no skill-point cost");
    SkillTreeData noRoot = SmallTree();
    noRoot.nodes[0].prerequisites = {D};
    noRoot.lines.push_back({D, A});
    add("no root", noRoot, "no node is open without prerequisites");
    SkillTreeData dangling = SmallTree();
    dangling.lines.push_back({D, LevelUnlockID::MaxHP5});
    add("line to no node", dangling, "does not join two nodes");
    SkillTreeData undrawn = SmallTree();
    undrawn.lines.pop_back();
    add("prerequisite without its line", undrawn, "no line joins MaxHP3 to MaxHP4");
    SkillTreeData island = SmallTree();
    island.nodes[1].prerequisites = {D};
    island.nodes[3].prerequisites = {B};
    island.lines = {{D, B}, {A, C}, {B, D}};
    add("unreachable", island, "MaxHP2 cannot be reached");
    SkillTreeData overlap = SmallTree();
    overlap.nodes[2].position = {255.0f, 120.0f};
    add("overlap", overlap, "overlap");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = SkillTreeData::Check(c.tree, costs, 100);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        bool found = false;
        for (const std::string& problem : problems) found |= problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << (problems.empty() ? std::string("none") : problems.front());
    }
    // D's cheapest chain is A, B or C, then D: 1 + 4 + 2.
    const auto tight = SkillTreeData::Check(SmallTree(), costs, 6);
    ASSERT_EQ(tight.size(), 1u);
    EXPECT_NE(tight[0].find("MaxHP4 needs 7 skill points"), std::string::npos);
}

TEST(SkillTreeData, ParseRefusesWhatIsNoTree) {
    std::string error;
    EXPECT_FALSE(SkillTreeData::Parse("[1, 2]", &error));
    EXPECT_FALSE(SkillTreeData::Parse(R"({"size": {"width": 1, "height": 1}, "nodes": [{"id": "NoSuchUnlock", "x": 1, "y": 1}], "lines": []})",
                                      &error));
    EXPECT_NE(error.find("NoSuchUnlock"), std::string::npos);
    // Sizes and places out of reach: what a slipped digit or sign makes of the file.
    const struct {
        const char* size;
        const char* place;
        const char* named;
    } outOfReach[] = {
        {R"("width": 4294967299, "height": 200)", R"("x": 10, "y": 20)", "\"size\""},
        {R"("width": -7, "height": 200)", R"("x": 10, "y": 20)", "\"size\""},
        {R"("width": 0, "height": 200)", R"("x": 0, "y": 20)", "\"size\""},
        {R"("width": 300, "height": 200)", R"("x": -7, "y": 20)", "node 1"},
        {R"("width": 300, "height": 200)", R"("x": 10, "y": 201)", "node 1"},
    };
    for (const auto& c : outOfReach) {
        SCOPED_TRACE(std::string(c.size) + " " + c.place);
        error.clear();
        const std::string text = std::string(R"({"size": {)") + c.size + R"(}, "nodes": [{"id": "MaxHP1", )" + c.place +
                                 R"(, "requires": []}], "lines": []})";
        EXPECT_FALSE(SkillTreeData::Parse(text, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    const auto tree = SkillTreeData::Parse(
        R"({"size": {"width": 300, "height": 200}, "nodes": [{"id": "MaxHP1", "x": 10, "y": 20, "requires": []},
            {"id": "MaxHP2", "x": 110, "y": 20, "requires": ["MaxHP1"]}], "lines": [{"from": "MaxHP1", "to": "MaxHP2"}]})",
        &error);
    ASSERT_TRUE(tree.has_value()) << error;
    ASSERT_EQ(tree->nodes.size(), 2u);
    EXPECT_EQ(tree->nodes[1].prerequisites, (std::vector<LevelUnlockID>{A}));
    EXPECT_EQ(tree->nodes[1].position, (engine::Vec2{110.0f, 20.0f}));
}

// The packaged tree opens: every node of the data is a node, and costs come from the catalogue.
TEST_F(SkillTree, ThePackagedTreeOpensWithEveryNode) {
    const auto data = SkillTreeData::Load();
    ASSERT_TRUE(data.has_value());
    engine::GameObject* packaged;
    game::SkillTreeView* tree;
    {
        engine::ConstructionScope scope;
        tree = game::SkillTreeView::Create(canvas->gameObject(), *data);
        packaged = &tree->gameObject();
    }
    tree->OpenView();
    EXPECT_EQ(tree->skillTreesSkills.size(), data->nodes.size());
    EXPECT_EQ(tree->skillTreeLines.size(), data->lines.size());
    for (const game::SkillTreeSkill* node : tree->skillTreesSkills)
        EXPECT_EQ(node->cost, game::CharacterLevelUpManager::GetUnlock(node->ID).CostToUnlock);
    // The tree is larger than its viewport: a drag moves it, the wheel too.
    Layout();
    engine::RectTransform* content = tree->scroll->content();
    const engine::Vec2 start = content->anchoredPosition();
    const engine::Vec2 centre = engine::UiTestDriver::ScreenCenter(*tree->scroll);
    engine::UiTestDriver::Drag(centre, centre + engine::Vec2{-300.0f, -200.0f});
    Step();
    EXPECT_LT(content->anchoredPosition().x, start.x - 100.0f);
    EXPECT_GT(content->anchoredPosition().y, start.y + 50.0f);
    tree->CloseView();
    engine::GameObject::Destroy(packaged);
}

}  // namespace
}  // namespace worldtest
