/*
 * Sells and opens four kinds of item chest and plays the reveal of what was inside. A panel press
 * or key use asks for confirmation, takes the rubies or the key, and calls Open, which adds the
 * items to the hero and hands them to the view before saving. The view then borrows the chest's
 * picture, runs one timed sequence and lays out a card for each item. Collecting returns the
 * picture, drops the cards and refreshes the panels. Since the items are owned before the reveal
 * starts, the reveal is display only and may be cut short.
 */
#include "game/meta/ChestView.h"

#include <memory>
#include <string>

#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/PrefabManager.h"
#include "game/common/TextExtensions.h"
#include "game/gear/GearAssets.h"
#include "game/gear/GearSprites.h"
#include "game/gear/UIItemStore.h"
#include "game/gear/ViewKeys.h"
#include "game/hero/Character.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/UiStyle.h"
#include "game/meta/MetaRedDots.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using UiStyle::ButtonKind;
namespace art = engine::art;

// Create builds the sprite names from this prefix and the kind's enum name, and MakeChestSprite
// takes them apart again, so both sides depend on the same form: "ItemChest/Rare" closed,
// "ItemChest/Rare_Open" open.
constexpr const char* kChestSpritePrefix = "ItemChest/";
// PrefabManager's ChestViewItem.
constexpr const char* kCardTemplate = "ChestViewItem";
constexpr Vec2 kChestSize{180.0f, 180.0f};
constexpr float kShakeStrength = 4.0f;
constexpr int kShakeVibrato = 10;

// The reveal's steps (seconds after the previous step started).
constexpr float kFadeIn = 1.0f;
// Counted from the start of the fade, not its end: the fade takes 1.0, so 0.3 seconds of stillness
// follow. The other kAfter values that follow a move or shake work the same way and should stay
// longer than the motion they cover, or two tweens would drive the picture at once.
constexpr float kAfterFade = 1.3f;
constexpr float kMove = 0.8f;
constexpr float kAfterMove = 1.2f;
constexpr float kShakeLong = 0.75f;
constexpr float kAfterShake = 1.05f;
constexpr float kShakeShort = 0.5f;
constexpr float kAfterLastShake = 1.2f;
constexpr float kAfterOpen = 0.45f;
constexpr float kCardMove = 0.25f;
constexpr float kBeforeName = 0.3f;
constexpr float kAfterName = 0.5f;
constexpr float kBeforeButton = 0.25f;

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

void Play(AudioClipID clip, float volume = 1.0f) {
    // Without an audio manager the sound is skipped and the reveal goes on silently.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

Color KindColor(ChestViewChestType type) {
    switch (type) {
        case ChestViewChestType::Rare: return Colors::RARECOLORRGB.ToColor();
        case ChestViewChestType::Epic: return Colors::EPICCOLORRGB.ToColor();
        case ChestViewChestType::Set: return Colors::SETCOLORRGB.ToColor();
        default: return {0.74f, 0.75f, 0.8f, 1.0f};
    }
}

std::string RarityWord(ItemRarity rarity) {
    return ExtensionMethods::ItemRarityToColorString(rarity, T("Item.Rarity." + std::string(engine::EnumName(rarity))));
}

// ---- pictures: a wooden chest with bands in the kind's colour, closed or open ----

std::optional<engine::Sprite> MakeChestSprite(std::string_view name) {
    // The name must begin with the prefix, whose length is cut off without a comparison.
    // "ItemChest/Epic_Open" leaves "Epic_Open", which sets the open flag and is then shortened to
    // "Epic".
    std::string_view rest = name.substr(std::string_view(kChestSpritePrefix).size());
    const bool open = rest.ends_with("_Open");
    if (open) rest.remove_suffix(5);
    // The "_Open" ending has to be gone by now, as it is no part of an enum name. An unknown kind
    // gives no sprite.
    const std::optional<ChestViewChestType> type = engine::EnumParse<ChestViewChestType>(rest);
    if (!type) return std::nullopt;
    const Color band = KindColor(*type);
    const Color wood{0.52f, 0.3f, 0.14f, 1.0f};
    const Color woodDark{0.36f, 0.2f, 0.09f, 1.0f};
    art::Picture picture;
    picture.outline = 0.03f;
    // Boxes are given as centre and half extent in fractions of the picture, with y growing
    // downwards: the body spans 0.12 to 0.88 across and 0.48 to 0.88 down.
    auto add = [&](art::Shape shape, Color color) { picture.layers.push_back({std::move(shape), color}); };
    // Body.
    add(art::Box({0.5f, 0.68f}, {0.38f, 0.2f}, 0.04f), wood);
    add(art::Box({0.5f, 0.6f}, {0.38f, 0.02f}), woodDark);
    add(art::Box({0.24f, 0.68f}, {0.04f, 0.2f}), band);
    add(art::Box({0.76f, 0.68f}, {0.04f, 0.2f}), band);
    if (open) {
        // The lid stands up behind, the inside glows.
        add(art::Box({0.5f, 0.3f}, {0.38f, 0.14f}, 0.06f), woodDark);
        add(art::Box({0.5f, 0.3f}, {0.34f, 0.1f}, 0.05f), wood);
        add(art::Box({0.24f, 0.3f}, {0.04f, 0.14f}), band);
        add(art::Box({0.76f, 0.3f}, {0.04f, 0.14f}), band);
        add(art::Box({0.5f, 0.49f}, {0.36f, 0.04f}, 0.02f), {1.0f, 0.88f, 0.45f, 1.0f});
        add(art::Circle({0.5f, 0.47f}, 0.09f), {1.0f, 0.95f, 0.7f, 1.0f});
    } else {
        add(art::Box({0.5f, 0.42f}, {0.38f, 0.12f}, 0.09f), wood);
        add(art::Box({0.24f, 0.42f}, {0.04f, 0.12f}), band);
        add(art::Box({0.76f, 0.42f}, {0.04f, 0.12f}), band);
        add(art::Box({0.5f, 0.56f}, {0.07f, 0.08f}, 0.02f), band);
        picture.layers.push_back({art::Circle({0.5f, 0.56f}, 0.02f), {}, true});
    }
    constexpr int kSide = 192;
    auto pixels = std::make_shared<engine::Pixmap>(kSide, kSide);
    art::Paint(*pixels, picture);
    engine::Sprite sprite;
    sprite.name = std::string(name);
    sprite.pixels = std::move(pixels);
    sprite.pixelsPerUnit = 100.0f;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

void RegisterSprites() {
    // Each Create call comes through here, so the flag keeps the generator from being registered
    // again for a second view.
    static bool done = false;
    if (done) return;
    done = true;
    engine::SpriteLibrary::RegisterGenerator(kChestSpritePrefix, MakeChestSprite);
}

}  // namespace

// ---- a chest panel ----

void ChestViewChest::SetChest() {
    // Everything is read afresh, because Init calls this on each opening and again after a
    // collect, when the key count, and for the set chest the pieces still to be had, may have
    // changed.
    const ChestViewChestType type = chestViewChestType;
    if (costLabel) costLabel->SetText(std::to_string(GameBalancer::GetChestViewChestTypeCost(type)));
    if (nameLabel) nameLabel->SetText(GameBalancer::GetChestViewChestTypeName(type));
    if (containLabel) containLabel->SetText(GetContainText());
    if (Glow) Glow->SetActive(false);
    // Shown again whenever some set piece is not owned (one sold since, say).
    if (type == ChestViewChestType::Set) gameObject().SetActive(SetItemsFactory::GetRandomNonOwnedSetItem(0) != nullptr);
    // A held key takes precedence over rubies. The two buttons lie on the same spot, so exactly
    // one may be active; Update also looks at the key button to decide what a number key does.
    const bool hasKey = Party::Instance().HasChestKey(type);
    if (keyButton) keyButton->SetActive(hasKey);
    if (openButton) openButton->SetActive(!hasKey);
}

std::string ChestViewChest::GetContainText() const {
    // These counts are written out here and not taken from GetItemForChestViewChest, which
    // supplies the real items, so a change to the contents has to be made in both places.
    switch (chestViewChestType) {
        case ChestViewChestType::Common: return "2 " + RarityWord(ItemRarity::Common);
        case ChestViewChestType::Rare: return "2 " + RarityWord(ItemRarity::Rare);
        case ChestViewChestType::Epic: return "2 " + RarityWord(ItemRarity::Epic) + "\n1 " + RarityWord(ItemRarity::Rare);
        case ChestViewChestType::Set: return "1 " + RarityWord(ItemRarity::Set) + "\n2 " + RarityWord(ItemRarity::Epic);
        default: return "";
    }
}

void ChestViewChest::OnPress() {
    if (chestView && chestView->IsRevealing()) return;
    // The price is fixed at the press and carried into the dialog's callback, so the amount
    // checked here is the amount charged later.
    const int price = GameBalancer::GetChestViewChestTypeCost(chestViewChestType);
    if (!Party::Instance().CanAffordRubys(price)) {
        DialogBoxHelper::CreateNotEnoughRubysDialog();
        return;
    }
    // The answer comes later, when the panel may be gone. The callback therefore holds a Ref, not
    // a bare pointer, and tests the panel and the running reveal again before it takes anything.
    engine::Ref<ChestViewChest> self(this);
    OpenChestPopUp([self, price] {
        ChestViewChest* chest = self.Get();
        if (chest == nullptr || (chest->chestView && chest->chestView->IsRevealing())) return;
        // The rubies may have gone meanwhile (a purchase elsewhere): nothing is paid twice.
        if (!Party::Instance().CanAffordRubys(price)) return;
        // The charge comes before Open because Open saves: this way the payment and the items
        // reach the file together.
        Party::Instance().RemoveRubys("ChestView", "Chest_" + std::string(engine::EnumName(chest->chestViewChestType)),
                                      price);
        chest->Open();
        if (chest->chestView) chest->chestView->SetRubyLabel();
    });
}

void ChestViewChest::UseKey() {
    if (chestView && chestView->IsRevealing()) return;
    engine::Ref<ChestViewChest> self(this);
    OpenChestPopUp([self] {
        ChestViewChest* chest = self.Get();
        if (chest == nullptr || (chest->chestView && chest->chestView->IsRevealing())) return;
        Party& party = Party::Instance();
        // The key is checked again for the same reason as the rubies: it may have been spent while
        // the dialog was up.
        if (!party.HasChestKey(chest->chestViewChestType)) return;
        party.RemoveChestKey(chest->chestViewChestType);
        chest->Open();
    });
}

void ChestViewChest::OpenChestPopUp(std::function<void()> OnPressYes) {
    // The No side has no callback, as nothing has been taken yet and there is nothing to undo.
    DialogBoxHelper::CreateYesNoDialog(T("General.OpenQuestion"), T("General.Yes"), T("General.No"),
                                       std::move(OnPressYes), nullptr);
}

void ChestViewChest::Open() {
    // Open does not ask whether the chest was paid for; both callers take the rubies or the key
    // first.
    Party& party = Party::Instance();
    party.AddChestCount(chestViewChestType);
    std::vector<ItemPtr> items = GameBalancer::GetItemForChestViewChest(chestViewChestType);
    // Chest items are owned whatever the inventory holds.
    party.GetHeroCharacter().equipment.AddItems(items);
    // The list is moved into the view here, so the equipment has to receive its items before this
    // line.
    if (chestView) chestView->ShowRewardScreen(std::move(items), *this);
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
}

engine::Transform& ChestViewChest::GetChestSpriteTransform() {
    // Returns a reference without a null check, so the panel must have its chestSprite before a
    // reveal starts; Create sets it.
    return chestSprite->transform();
}

void ChestViewChest::SetOpenSprite() {
    if (chestSprite) chestSprite->SetSprite(OpenSprite);
    if (Glow) Glow->SetActive(true);
}

void ChestViewChest::SetCloseSprite() {
    if (chestSprite) chestSprite->SetSprite(CloseSprite);
    if (Glow) Glow->SetActive(false);
}

// ---- keys and cards ----

void ChestViewKey::Init(ChestViewChestType type) {
    const int count = Party::Instance().GetChestKeyCount(type);
    // A count of zero hides the whole counter, icon included. Init is called directly on the
    // component, so it can bring an inactive counter back.
    if (countLabel) countLabel->SetText(std::to_string(count));
    gameObject().SetActive(count != 0);
}

void ChestViewItem::RegisterTemplate() {
    // Templates are stored by name, so a second view finds the first registration and leaves it
    // alone. The builder below only describes a card; LayOutItem makes the actual ones.
    if (engine::Templates::Has(kCardTemplate)) return;
    engine::Templates::Register(kCardTemplate, [](engine::GameObject& root) {
        engine::RectTransform::Require(root).SetCentered(kSize);
        auto* card = root.AddComponent<ChestViewItem>();
        UiStyle::Panel(root, "Card", kSize);
        const Vec2 frameCenter{0.0f, 28.0f};
        card->itemFrame = battleui::Picture(root, "ItemBackground", ItemContainerSprite::kDefault, {140.0f, 140.0f},
                                            frameCenter);
        card->itemImage = battleui::Picture(root, "ItemImage", "", UIItemStore::kPictureSize * 1.4f, frameCenter);
        card->itemImage->SetPreserveAspect(true);
        card->nameLabel = battleui::Text(root, "NameLabel", {kSize.x - 14.0f, 60.0f}, {0.0f, -78.0f}, 20.0f,
                                         UiStyle::kTextColor);
        card->nameLabel->SetFontSizeMin(14.0f);
    });
}

void ChestViewItem::Init(const ItemPtr& item) {
    if (!item) return;
    GearSprites::ShowInCell(*item, itemImage, itemFrame, UIItemStore::kTrinketPictureSize * 1.4f);
    if (nameLabel) {
        nameLabel->SetText(ExtensionMethods::ItemRarityToColorString(item->ItemRarity, item->GetName()));
        // The name stays hidden while the card flies out; the sequence calls ShowText once the
        // card has landed.
        nameLabel->gameObject().SetActive(false);
    }
}

void ChestViewItem::ShowText() {
    if (nameLabel) nameLabel->gameObject().SetActive(true);
}

// ---- the view ----

std::vector<int> ChestView::GetItemPlaces(std::size_t count) {
    // Places 0 to 4 run from left to right at x = -460 + 230 * place, and the choice keeps the row
    // centred: one card at 0, two at -230 and 230, three at -460, 0 and 460.
    switch (count) {
        case 1: return {2};
        case 2: return {1, 3};
        case 3: return {0, 2, 4};
        // Other counts fill the places from the left. Zero gives an empty list, and a sixth item
        // gets no card, although the hero owns it all the same.
        default: {
            std::vector<int> places;
            for (std::size_t i = 0; i < count && i < 5; ++i) places.push_back(static_cast<int>(i));
            return places;
        }
    }
}

float ChestView::RevealSeconds(std::size_t count) {
    // The time until the collect button appears, summed from the same constants as AnimateChest,
    // so a step added there must be added here. Two items take 6.25 + 2 * 1.05 + 0.25 = 8.6
    // seconds, three take 9.65.
    return kAfterFade + kAfterMove + 2.0f * kAfterShake + kAfterLastShake + kAfterOpen +
           static_cast<float>(count) * (kCardMove + kBeforeName + kAfterName) + kBeforeButton;
}

void ChestView::OnOpenView() {
    Init();
    MetaRedDots::Get().ForceOffDot(RedDotType::ChestHUD);
}

// Brings the view to its resting state. It runs on opening and at the end of PickUpChestItems, so
// it must be harmless to repeat.
void ChestView::Init() {
    if (animationButton) animationButton->SetActive(false);
    for (ChestViewChest* chest : chests) chest->SetChest();
    SetKeyCount();
    SetRubyLabel();
}

void ChestView::SetKeyCount() {
    const struct {
        ChestViewKey* key;
        ChestViewChestType type;
    } keys[] = {{commonKey, ChestViewChestType::Common},
                {rareKey, ChestViewChestType::Rare},
                {epicKey, ChestViewChestType::Epic},
                {setKey, ChestViewChestType::Set}};
    for (const auto& k : keys)
        if (k.key) k.key->Init(k.type);
}

void ChestView::SetRubyLabel() {
    if (rubyLabel) rubyLabel->SetText(std::to_string(Party::Instance().GetRubys()));
}

void ChestView::ShowRewardScreen(std::vector<ItemPtr> chestItems, ChestViewChest& chest) {
    // A key used for this chest is already gone from the party, so the counters are refreshed
    // before the reveal covers them.
    SetKeyCount();
    animationChest = &chest;
    engine::Transform& picture = chest.GetChestSpriteTransform();
    // Must be read before the change of parent: SetParent keeps the picture where it is on screen
    // and so rewrites its local position. PickUpChestItems needs the old value to put it back.
    startPositionChest = picture.localPosition();
    picture.SetParent(animationParent, true);
    items = std::move(chestItems);
    AnimateChest();
}

void ChestView::AnimateChest() {
    ChestViewChest* chest = animationChest;
    if (chest == nullptr || animationBackground == nullptr) return;
    engine::Transform& picture = chest->GetChestSpriteTransform();
    // Made transparent before it is switched on, since the last reveal left it at 0.95 and it
    // would otherwise flash dark before fading in.
    animationBackground->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    animationBackground->gameObject().SetActive(true);
    reveal_.Kill();
    reveal_ = engine::Sequence::Create();
    // Running start time of the next step; the steps are inserted at absolute times. The chest
    // moves at 1.3, shakes at 2.5, 3.55 and 4.6, opens at 5.8, and the first card leaves at 6.25.
    float t = 0.0f;
    // 1.
    reveal_.Insert(t, engine::Tween::Fade(*animationBackground, 0.95f, kFadeIn));
    t += kAfterFade;
    // 2.
    reveal_.Insert(t, engine::Tween::LocalMove(picture, {0.0f, 0.0f, 0.0f}, kMove).SetEase(engine::Ease::Linear));
    reveal_.InsertCallback(t, [] { Play(AudioClipID::Victory); });
    t += kAfterMove;
    // 3. to 5.
    const engine::Vec3 strength{kShakeStrength, kShakeStrength, 0.0f};
    for (float shake : {kShakeLong, kShakeLong, kShakeShort}) {
        reveal_.Insert(t, engine::Tween::ShakePosition(picture, shake, strength, kShakeVibrato, true));
        // The pause is chosen by comparing with the short duration. Exact float equality works
        // here because the value comes straight from the same constant; were the long and short
        // shakes made equal, each would get the long last pause.
        t += shake == kShakeShort ? kAfterLastShake : kAfterShake;
    }
    // 6.
    engine::Ref<ChestView> self(this);
    // The callbacks run seconds later, so they reach the view through the Ref and do nothing to it
    // if it has been destroyed.
    reveal_.InsertCallback(t, [self] {
        if (ChestView* view = self.Get(); view && view->animationChest) view->animationChest->SetOpenSprite();
        Play(AudioClipID::OpenChest, 0.6f);
    });
    t += kAfterOpen;
    // 7. and 8.
    const std::vector<int> places = GetItemPlaces(items.size());
    for (std::size_t i = 0; i < items.size() && i < places.size(); ++i) {
        // The card is made when the sequence gets here, not now. The index and place are captured
        // by value because both loop variables are gone by then.
        reveal_.InsertCallback(t, [self, i, place = places[i]] {
            if (ChestView* view = self.Get()) view->LayOutItem(i, place);
        });
        reveal_.InsertCallback(t + kCardMove, [] { Play(AudioClipID::LightArmorEquip); });
        reveal_.InsertCallback(t + kCardMove + kBeforeName, [self, i] {
            ChestView* view = self.Get();
            // LayOutItem appends to animationItems 0.55 seconds earlier; the bound covers the case
            // where it could not make a card.
            if (view && i < view->animationItems.size()) view->animationItems[i]->ShowText();
        });
        t += kCardMove + kBeforeName + kAfterName;
    }
    // 9.
    t += kBeforeButton;
    reveal_.InsertCallback(t, [self] {
        ChestView* view = self.Get();
        if (view == nullptr) return;
        // The active button also marks the end of the reveal for the keyboard: Escape and Enter
        // collect only once it is up.
        if (view->animationButton) view->animationButton->SetActive(true);
        if (view->animationChest) view->animationChest->SetCloseSprite();
    });
    // Ties the sequence to the view, so that it does not run on after the view is destroyed.
    reveal_.SetLink(this);
}

void ChestView::LayOutItem(std::size_t index, int place) {
    if (index >= items.size() || animationParent == nullptr) return;
    engine::GameObject* object = nullptr;
    // The prefab manager is preferred when there is one; otherwise the template registered by
    // Create serves. If neither yields a card, the item merely goes unshown.
    if (const PrefabManager* prefabs = PrefabManager::Instance()) {
        object = prefabs->InstantiatePrefab(prefabs->ChestViewItem, animationParent);
    } else {
        object = engine::Templates::Instantiate(kCardTemplate, &animationParent->gameObject());
    }
    auto* card = object ? object->GetComponent<ChestViewItem>() : nullptr;
    if (card == nullptr) return;
    // The origin of animationParent is also where the chest was moved to, so the card appears to
    // come out of it.
    card->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (animationChest && animationChest->OpenFx) animationChest->OpenFx->Play();
    card->Init(items[index]);
    animationItems.push_back(card);
    // Card and places share the same parent, so the local position can be used as it is. The link
    // ends the move if the card is collected before it lands.
    if (engine::Transform* target = chestAnimationPositions[static_cast<std::size_t>(place)])
        engine::Tween::LocalMove(card->transform(), target->localPosition(), kCardMove).SetLink(card);
}

void ChestView::PickUpChestItems() {
    // Stopped first, so no later step can lay out another card or reopen the chest while the state
    // is being cleared. The items need no handling here, as Open has already granted them.
    reveal_.Kill();
    if (animationChest) {
        engine::Transform& picture = animationChest->GetChestSpriteTransform();
        picture.SetParent(&animationChest->transform(), true);
        // Follows SetParent, which would keep the picture at its place in the reveal; the saved
        // position is relative to the panel.
        picture.SetLocalPosition(startPositionChest);
        animationChest->SetCloseSprite();
    }
    for (ChestViewItem* card : animationItems) engine::GameObject::Destroy(&card->gameObject());
    animationItems.clear();
    Play(AudioClipID::HeavyArmorEquip);
    animationChest = nullptr;
    items.clear();
    if (animationBackground) animationBackground->gameObject().SetActive(false);
    // Comes last, to show the new state: the collect button goes, the price or key button is
    // chosen again, and the set chest's panel disappears if its last missing piece was just won.
    Init();
}

void ChestView::OnCloseView() {
    // A reveal cut short still gives the chest its picture back under its panel.
    if (IsRevealing()) PickUpChestItems();
}

bool ChestView::OnFocusEscape() {
    // A hidden view leaves Escape to others. During a reveal the key is consumed even before the
    // collect button is up, so that it cannot close the view halfway.
    if (!IsShowing) return false;
    if (IsRevealing()) {
        if (animationButton && animationButton->activeSelf()) PickUpChestItems();
        return true;
    }
    CloseView();
    return true;
}

void ChestView::Update() {
    if (!ViewKeys::HasKeys(*this)) return;
    if (IsRevealing()) {
        if (animationButton && animationButton->activeSelf() && ViewKeys::Take(*this, engine::Key::Return))
            PickUpChestItems();
        // Leaves before the number keys are read, so no second chest can be started under the
        // running reveal.
        return;
    }
    const engine::Key keys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3, engine::Key::Num4};
    for (std::size_t i = 0; i < chests.size() && i < 4; ++i) {
        // Take is tested first, so the number of a hidden set chest is used up without opening
        // anything.
        if (!ViewKeys::Take(*this, keys[i]) || !chests[i]->gameObject().activeSelf()) continue;
        if (chests[i]->keyButton && chests[i]->keyButton->activeSelf()) {
            chests[i]->UseKey();
        } else {
            chests[i]->OnPress();
        }
    }
}

// ---- layout ----

ChestView* ChestView::Create(engine::GameObject& manager) {
    // The gear pictures, the chest sprite generator and the card template are set up before the
    // layout below begins to ask for sprites by name.
    GearAssets::Register();
    RegisterSprites();
    ChestViewItem::RegisterTemplate();
    auto* view = UiStyle::CreateView<ChestView>(manager, "ChestView", ViewType::Chest);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root)->SetColor({0.05f, 0.05f, 0.08f, 0.97f});
    UiStyle::Title(root, "Title", T("Chest.Title"), {-440.0f, 318.0f}, {360.0f, 56.0f});
    engine::GameObject& rubies = UiStyle::Rect(root, "Rubies", {160.0f, 44.0f}, {470.0f, 318.0f})->gameObject();
    UiStyle::Icon(rubies, "Icon", "Icon/ruby", {32.0f, 32.0f}, {-56.0f, 0.0f});
    view->rubyLabel = battleui::Text(rubies, "RubyLabel", {110.0f, 40.0f}, {20.0f, 0.0f}, 26.0f,
                                     Colors::RUBYUICOLOR.ToColor(), engine::Label::AlignH::Left);
    view->rubyLabel->SetBold(true);
    view->closeButton = UiStyle::IconButton(root, "CloseButtonChest", "Icon/close", {56.0f, 56.0f}, {604.0f, 318.0f},
                                            ButtonKind::Decline);
    battleui::KeyCap(*view->closeButton, "Esc");
    ChestView* v = view;
    view->closeButton->onClick.AddListener([v] { v->CloseView(); });

    // Addresses of the view's own members, so that the loop can fill them in. Their order must
    // follow the enum's values, because the index is cast to the chest type.
    ChestViewKey** keys[] = {&view->commonKey, &view->rareKey, &view->epicKey, &view->setKey};
    for (int k = 0; k < 4; ++k) {
        const auto type = static_cast<ChestViewChestType>(k);
        const std::string kind(engine::EnumName(type));
        // Gives -456, -152, 152 and 456, which leaves a gap of 20 between panels 284 wide.
        const float x = -456.0f + 304.0f * static_cast<float>(k);
        engine::GameObject& panel = UiStyle::Panel(root, "Chest" + kind, {284.0f, 520.0f}, {x, -30.0f})->gameObject();
        auto* chest = panel.AddComponent<ChestViewChest>();
        chest->chestView = view;
        chest->chestViewChestType = type;
        chest->CloseSprite = kChestSpritePrefix + kind;
        chest->OpenSprite = kChestSpritePrefix + kind + "_Open";
        chest->nameLabel = UiStyle::Title(panel, "NameLabel", "", {0.0f, 222.0f}, {260.0f, 48.0f});
        chest->nameLabel->SetFontSize(32.0f);
        chest->Glow = &battleui::Picture(panel, "Glow", "Shape/GradientRadial", {250.0f, 250.0f}, {0.0f, 90.0f},
                                         KindColor(type))
                           ->gameObject();
        chest->chestSprite = battleui::Picture(panel, "ChestSprite", chest->CloseSprite, kChestSize, {0.0f, 90.0f});
        chest->chestSprite->SetPreserveAspect(true);
        chest->OpenFx = FightDoneBurst::Create(panel, "OpenFx", {0.0f, 90.0f}, "Shape/Star", KindColor(type), 12, 120.0f);
        chest->containLabel = battleui::Text(panel, "ContainLabel", {250.0f, 80.0f}, {0.0f, -52.0f}, 26.0f,
                                             UiStyle::kTextColor);
        // The ruby price and the key.
        engine::Button* open = UiStyle::TextButton(panel, "OpenButton", "", {220.0f, 60.0f}, {0.0f, -190.0f},
                                                   ButtonKind::Accept);
        UiStyle::Icon(open->gameObject(), "Ruby", "Icon/ruby", {30.0f, 30.0f}, {-52.0f, 0.0f});
        chest->costLabel = UiStyle::ButtonLabel(*open);
        chest->costLabel->rectTransform().StretchToParent({70.0f, 4.0f}, {-10.0f, -4.0f});
        chest->openButton = &open->gameObject();
        open->onClick.AddListener([chest] { chest->OnPress(); });
        engine::Button* key = UiStyle::TextButton(panel, "KeyButton", T("Chest.Open"), {220.0f, 60.0f}, {0.0f, -190.0f},
                                                  ButtonKind::Neutral);
        UiStyle::Icon(key->gameObject(), "Key", "Icon/key", {30.0f, 30.0f}, {-74.0f, 0.0f});
        chest->keyButton = &key->gameObject();
        key->onClick.AddListener([chest] { chest->UseKey(); });
        // Both buttons carry the same number, since only one of them is visible at a time and
        // Update maps the number to whichever that is.
        battleui::KeyCap(*open, std::to_string(k + 1));
        battleui::KeyCap(*key, std::to_string(k + 1));
        // The keys held of the kind.
        engine::GameObject& counter = UiStyle::Rect(panel, "KeyCount", {90.0f, 40.0f}, {0.0f, -128.0f})->gameObject();
        UiStyle::Icon(counter, "Key", "Icon/key", {28.0f, 28.0f}, {-22.0f, 0.0f});
        auto* keyCount = counter.AddComponent<ChestViewKey>();
        keyCount->countLabel = battleui::Text(counter, "Count", {50.0f, 34.0f}, {24.0f, 0.0f}, 24.0f,
                                              UiStyle::kTitleColor, engine::Label::AlignH::Left);
        *keys[k] = keyCount;
        view->chests.push_back(chest);
    }

    // The reveal over everything: the dimmer takes every press meant for the panels.
    view->animationBackground = battleui::Picture(root, "AnimationBackground", "", {1280.0f, 720.0f}, {},
                                                  {0.0f, 0.0f, 0.0f, 0.0f});
    view->animationBackground->SetRaycastTarget(true);
    view->animationBackground->gameObject().SetActive(false);
    // Created after the dimmer so that the chest and cards inside it are drawn over it. Its y of
    // 130 is where the chest comes to rest; the places 290 below put the cards at -160.
    engine::RectTransform* parent = UiStyle::Rect(root, "AnimationParent", {10.0f, 10.0f}, {0.0f, 130.0f});
    view->animationParent = &parent->transform();
    for (int p = 0; p < 5; ++p) {
        view->chestAnimationPositions[static_cast<std::size_t>(p)] =
            &UiStyle::Rect(parent->gameObject(), "Place" + std::to_string(p), {10.0f, 10.0f},
                           {-460.0f + 230.0f * static_cast<float>(p), -290.0f})
                 ->transform();
    }
    engine::Button* collect = UiStyle::TextButton(root, "AnimationButton", T("Chest.Collect"), {240.0f, 60.0f},
                                                  {0.0f, -310.0f}, ButtonKind::Accept);
    battleui::KeyCap(*collect, "Enter");
    collect->onClick.AddListener([v] { v->PickUpChestItems(); });
    view->animationButton = &collect->gameObject();
    // Stays off until the last step of a reveal switches it on.
    view->animationButton->SetActive(false);
    return view;
}

}  // namespace game
