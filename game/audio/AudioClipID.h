#pragma once
// Every short sound of the game, and the voices beings are heard in. The value names are data:
// each sound is the packaged clip "Sounds/" + name + "_clip". Items name their equip sounds by
// number, so the numbers never change: append only.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_AUDIO_CLIP_ID_LIST(X)                                                                        \
    X(None, -1)                                                                                              \
    /*   0 */ X(PickUpCoins1, 0) X(PickUpCoins2) X(PickUpCoins3) X(PickUpCoins4) X(PickUpCoins5)             \
              X(PickUpCoins6) X(PickUpCoins7) X(PickUpCoins8) X(PickUpCoins9) X(PickUpCoins10)               \
    /*  10 */ X(LightArmorEquip) X(HeavyArmorEquip) X(DrinkPotion) X(HelmetArmorEquip) X(WeaponEquip)        \
              X(TrinketsEquip) X(BuyItem) X(SellItem) X(DequipArmor) X(DeEquipWeapon)                        \
    /*  20 */ X(AttackBow1) X(AttackBow2) X(LightCamp) X(Cooking) X(ReceiveRage) X(Crafting) X(OpenChest)    \
              X(HealingFountain) X(AoDGain) X(AoDUse)                                                        \
    /*  30 */ X(GainSkill) X(RefillPotion) X(RageLevelUp1) X(RageLevelUp2) X(RageLevelUp3)                   \
              X(GettingHitMale1) X(GettingHitMale2) X(GettingHitMale3) X(GettingHitMale4) X(GettingHitMale5) \
    /*  40 */ X(GettingHitMale6) X(GettingHitMale7) X(GettingHitMale8) X(GettingHitMale9) X(AttackSound1)    \
              X(AttackSound2) X(AttackSound3) X(AttackSound4) X(AttackSound5) X(AttackSound6)                \
    /*  50 */ X(AttackSound7) X(AttackSound8) X(MaleDie1) X(MaleDie2) X(MaleDie3) X(MaleDie4) X(MaleDie5)    \
              X(MaleDie6) X(AttackSoundCritical) X(Swish1)                                                   \
    /*  60 */ X(Swish2) X(Dodge) X(Heal) X(FootStep1) X(Stun) X(BodyExplode) X(EnemyHeal) X(EnemyBerserk)    \
              X(EnemyBuff) X(ZombieGettingHit_1)                                                             \
    /*  70 */ X(ZombieGettingHit_2) X(ZombieGettingHit_3) X(ZombieGettingHit_4) X(ZombieDie_1)               \
              X(ZombieDie_2) X(ZombieDie_3) X(ZombieDie_4) X(Female_Die1) X(Female_Die2) X(Female_Die3)      \
    /*  80 */ X(Female_Die4) X(Female_Die5) X(Female_GettingHit1) X(Female_GettingHit2)                      \
              X(Female_GettingHit3) X(Female_GettingHit4) X(Female_GettingHit5) X(MountainGrunt_Die)         \
              X(Skeleton_GetHit1) X(Skeleton_GetHit2)                                                        \
    /*  90 */ X(Skeleton_GetHit3) X(Skeleton_GetHit4) X(Skeleton_Die1) X(Skeleton_Die2)                      \
              X(UnnamedSoldier_GettingHit1) X(UnnamedSoldier_GettingHit2) X(UnnamedSoldier_GettingHit3)      \
              X(UnnamedSoldier_GettingHit4) X(UnnamedSoldier_GettingHit5) X(UnnamedSoldier_Die1)             \
    /* 100 */ X(UnnamedSoldier_Die2) X(UnnamedSoldier_Die3) X(Giant_GettingHit1) X(Giant_GettingHit2)        \
              X(Giant_GettingHit3) X(Giant_GettingHit4) X(Giant_GettingHit5) X(Giant_Die1) X(Giant_Die2)     \
              X(Oriental_GettingHit_1)                                                                       \
    /* 110 */ X(Oriental_GettingHit_2) X(Oriental_GettingHit_3) X(Oriental_GettingHit_4)                     \
              X(Oriental_GettingHit_5) X(Oriental_GettingHit_6) X(Oriental_Die1) X(Oriental_Die2)            \
              X(Oriental_Die3) X(Drain) X(Lose)                                                              \
    /* 120 */ X(ButtonClick) X(Victory) X(PickUpBottle) X(PutBackBottle) X(Brew) X(SnowMaleGettingHit1)      \
              X(SnowMaleGettingHit2) X(SnowMaleGettingHit3) X(SnowMaleGettingHit4) X(SnowMaleGettingHit5)    \
    /* 130 */ X(SnowMaleGettingHit6) X(SnowMaleGettingHit7) X(SnowMaleDie1) X(SnowMaleDie2) X(SnowMaleDie3)  \
              X(SnowMaleDie4) X(Execute) X(CollectRuby) X(RageBonus) X(BuffMaxHp)                            \
    /* 140 */ X(Deflect) X(GenericBuff) X(ArmorHit_1) X(ArmorHit_2) X(ArmorHit_3) X(ArmorHit_4)              \
              X(ArmorHit_5) X(Marked) X(KnockDoor1) X(KnockDoor2)                                            \
    /* 150 */ X(KnockDoor3) X(KnockWood1) X(KnockWood2) X(KnockStone1) X(KnockStone2) X(KnockStone3)         \
              X(KnockStone4) X(KnockStone5) X(Tree1) X(Tree2)                                                \
    /* 160 */ X(Tree3) X(Tree4) X(Tree5) X(Tent1) X(Tent2) X(Tent3) X(GeneralInterActWorld) X(Bones) X(Ice)  \
              X(Snow)                                                                                        \
    /* 170 */ X(BackgroundSand1) X(BackgroundSand2) X(BackgroundForest1) X(BackgroundAsh) X(BackgroundSwamp) \
              X(BackgroundTower) X(Water) X(Dirt) X(DeepWoosh) X(NewLore)                                    \
    /* 180 */ X(StoneDragging) X(StartLevel) X(Ignite) X(ObsidianSkillPoint)
// clang-format on
ASHROAD_ENUM(AudioClipID, int, ASHROAD_AUDIO_CLIP_ID_LIST)
#undef ASHROAD_AUDIO_CLIP_ID_LIST

// The voice of a being, named by the enemy table's "GettingHitSoundType" column.
// clang-format off
#define ASHROAD_GETTING_HIT_SOUND_TYPE_LIST(X)                                                        \
    X(None, 0) X(Male, 1) X(Zombie, 2) X(Female, 3) X(MountainGrunt, 4) X(Skeleton, 5) X(Unnamed, 6) \
    X(Giant, 7) X(OrientalMale, 8) X(SnowMale, 9)
// clang-format on
ASHROAD_ENUM(GettingHitSoundType, int, ASHROAD_GETTING_HIT_SOUND_TYPE_LIST)
#undef ASHROAD_GETTING_HIT_SOUND_TYPE_LIST

}  // namespace game
