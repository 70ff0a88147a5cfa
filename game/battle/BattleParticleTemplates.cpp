/*
 * Builds the look of each particle effect in code and registers it as a template named after its
 * type. Register walks the enum and stores a small builder per type; when a template is
 * instantiated, the builder calls Build, which asks StyleOf for the numbers and copies them into a
 * new particle system. Register has to run before the first effect is created, since the particle
 * manager finds templates by name alone.
 */
#include "game/battle/BattleParticleTemplates.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/ParticleType.h"

namespace game::BattleParticleTemplates {
namespace {

using engine::Color;

// StyleOf fills this by position, so reordering the fields silently changes every look. Values
// left out at the end keep the defaults below; no row gives a cone, so all use 180.
struct Style {
    Color color;
    int count = 12;
    float speed = 2.0f;
    float lifetime = 0.5f;
    float size = 0.18f;
    bool looping = false;
    // Vertical pull: positive values make particles rise, as in the heals, and negative ones make
    // them fall, as in the blood.
    float gravity = 0.0f;
    float rate = 0.0f;  // per second while looping
    float cone = 180.0f;
};

// Families of looks: healing greens, buffs in their stat's colour, blood reds, hits in white
// and yellow, marks and explosions in orange, shadows in purple.
Style StyleOf(ParticleType type) {
    const Color green{0.35f, 0.95f, 0.45f, 1.0f};
    const Color gold{1.0f, 0.82f, 0.25f, 1.0f};
    const Color red{0.75f, 0.05f, 0.05f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color orange{1.0f, 0.5f, 0.1f, 1.0f};
    const Color blue{0.4f, 0.7f, 1.0f, 1.0f};
    const Color purple{0.6f, 0.25f, 0.85f, 1.0f};
    switch (type) {
        case ParticleType::HealOnce:
        case ParticleType::HealBuff:
        case ParticleType::HealDamage:
            return {green, 14, 1.2f, 0.7f, 0.16f, false, 1.5f};
        case ParticleType::HealFully:
        case ParticleType::AngelOfDeath:
            return {green, 30, 2.0f, 0.9f, 0.2f, false, 2.0f};
        case ParticleType::LevelUp:
        case ParticleType::SkillLocation:
        case ParticleType::SkillReroll:
        case ParticleType::CollectXP:
            return {gold, 28, 2.5f, 0.9f, 0.2f, false, 2.5f};
        case ParticleType::Repair:
        case ParticleType::MaxArmorBuff:
            return {Color{0.75f, 0.8f, 0.9f, 1.0f}, 16, 1.8f, 0.6f, 0.16f, false, 0.0f};
        case ParticleType::BloodExplosion:
        case ParticleType::BloodExplosionRound:
        case ParticleType::BloodSplatHuge:
            // With a pull of -9, a drop thrown straight up at the full speed of 4.5 stops climbing
            // after 0.5 s and falls for the last 0.1 s of its 0.6 s life.
            return {red, 36, 4.5f, 0.6f, 0.22f, false, -9.0f};
        case ParticleType::BloodSplatSmall:
            return {red, 14, 3.0f, 0.45f, 0.16f, false, -9.0f};
        case ParticleType::IsStunned:
            // A count of 0 means no burst, just a steady stream: 8 per second living up to 0.8 s
            // keeps about six in view until the effect is stopped.
            return {gold, 0, 0.6f, 0.8f, 0.14f, true, 0.0f, 8.0f};
        case ParticleType::GetStun:
            return {gold, 16, 2.0f, 0.4f, 0.16f, false, 0.0f};
        case ParticleType::ShadowExplosionDrain:
            return {purple, 24, 3.0f, 0.6f, 0.2f, false, 0.0f};
        case ParticleType::CriticalDamageBuff:
        case ParticleType::DamageBuff:
        case ParticleType::HighDamage:
        case ParticleType::Fury:
            return {orange, 18, 2.2f, 0.6f, 0.18f, false, 1.0f};
        case ParticleType::CriticalChanceBuff:
        case ParticleType::AttackSpeedBuff:
        case ParticleType::InTheBackBuff:
        case ParticleType::GenericBuff:
        case ParticleType::Buff:
            return {gold, 16, 1.6f, 0.7f, 0.16f, false, 1.5f};
        case ParticleType::DodgeBuff:
        case ParticleType::Dodge:
            return {blue, 14, 2.0f, 0.5f, 0.16f, false, 0.0f};
        case ParticleType::MaxHpBuff:
            return {Color{1.0f, 0.35f, 0.45f, 1.0f}, 18, 1.6f, 0.7f, 0.18f, false, 1.5f};
        case ParticleType::Execute:
        case ParticleType::SoftBodySlam:
        case ParticleType::SoftPunchMediumHitBehind:
        case ParticleType::HitNextEnemyMedium:
        case ParticleType::HitAll:
        case ParticleType::Counter:
            return {white, 16, 3.5f, 0.3f, 0.16f, false, 0.0f};
        case ParticleType::RoundHitYellow:
            return {Color{1.0f, 0.95f, 0.3f, 1.0f}, 20, 3.5f, 0.35f, 0.18f, false, 0.0f};
        case ParticleType::MarkEnemy:
        case ParticleType::ExplodeMarked:
        case ParticleType::ExplosionDot:
            // Of these three only ExplosionDot loops. It has both the burst of 20 and the stream
            // of 30 per second, which at 0.6 s of life is about 18 more, together still under the
            // cap of 64 set in Build.
            return {orange, 20, 1.5f, 0.6f, 0.2f, type == ParticleType::ExplosionDot, 0.0f, 30.0f};
        case ParticleType::VulnerableFX:
            return {purple, 10, 0.8f, 0.8f, 0.14f, false, 0.0f};
        case ParticleType::Deflect:
        case ParticleType::SmallDeflect:
        case ParticleType::Reflect:
            return {Color{0.7f, 0.9f, 1.0f, 1.0f}, 0, 0.8f, 0.5f, 0.2f, true, 0.0f, 16.0f};
        case ParticleType::ThornFX:
            return {Color{0.3f, 0.6f, 0.2f, 1.0f}, 14, 3.0f, 0.35f, 0.14f, false, 0.0f};
        case ParticleType::GoldBuff:
        case ParticleType::GoldBlinkies:
            // One row for two behaviours: GoldBuff throws 14 particles once, while GoldBlinkies
            // has no burst and loops at 6 per second.
            return {gold,  type == ParticleType::GoldBlinkies ? 0 : 14, 0.6f, 0.9f,
                    0.12f, type == ParticleType::GoldBlinkies,          0.0f, 6.0f};
        case ParticleType::CardBlinkies:
        case ParticleType::CardOrb:
            return {blue, 0, 0.5f, 1.0f, 0.14f, true, 0.0f, 6.0f};
        case ParticleType::DieDust:
            return {Color{0.6f, 0.55f, 0.45f, 0.8f}, 22, 1.2f, 0.9f, 0.35f, false, 0.5f};
        case ParticleType::CampFx:
            return {orange, 0, 1.0f, 0.8f, 0.2f, true, 1.5f, 14.0f};
        case ParticleType::UpgradePotion:
        case ParticleType::Reduce:
        case ParticleType::RotateArrow:
        case ParticleType::FailedArcherShot:
            return {Color{0.85f, 0.85f, 0.95f, 1.0f}, 12, 1.8f, 0.45f, 0.14f, false, 0.0f};
        // A type added to the enum without a row here still gets a template, with this plain white
        // puff.
        default:
            return {white, 10, 1.5f, 0.4f, 0.14f, false, 0.0f};
    }
}

void Build(engine::GameObject& root, ParticleType type) {
    const Style style = StyleOf(type);
    auto* system = root.AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
    system->looping = style.looping;
    // A looping effect repeats in cycles of one second; a single one emits for a quarter of a
    // second, and its particles live on after that.
    system->duration = style.looping ? 1.0f : 0.25f;
    system->rateOverTime = style.rate;
    // Minimum and maximum are the same, so a burst has exactly the style's count. Looks with a
    // count of 0 keep their burst list empty and depend on the rate.
    if (style.count > 0) system->bursts = {engine::Burst{0.0f, style.count, style.count, 1, 0.01f}};
    // The style's values are upper ends, and each particle varies below them: a lifetime of 0.7
    // becomes 0.49 to 0.7, a speed of 1.2 becomes 0.6 to 1.2.
    system->startLifetime = {style.lifetime * 0.7f, style.lifetime};
    system->startSpeed = {style.speed * 0.5f, style.speed};
    system->startSize = {style.size * 0.7f, style.size};
    system->SetStartColor(style.color);
    system->gravity = {0.0f, style.gravity};
    system->coneAngle = style.cone;
    // The fade is white so that the hue comes from the start colour alone. That is why the
    // preloaded dust can be recoloured by changing just the start colour.
    system->colorOverLifetime = engine::ColorGradient::FadeOut(engine::Color::White());
    system->sizeOverLifetime = engine::Curve::Linear(1.0f, 0.4f);
    // Leaves room above the largest burst in StyleOf, which is 36.
    system->maxParticles = 64;
    system->sortingOrder = 60;
}

}  // namespace

void Register() {
    for (ParticleType type : engine::EnumValues<ParticleType>()) {
        if (type == ParticleType::None) continue;
        const std::string name(engine::EnumName(type));
        // Makes repeated calls harmless, as each particle manager calls this when it wakes, and
        // lets a template already registered under the name take precedence.
        if (engine::Templates::Has(name)) continue;
        // The type is captured by value because the builder outlives this loop and runs only when
        // an object is instantiated.
        engine::Templates::Register(name, [type](engine::GameObject& root) { Build(root, type); });
    }
}

}  // namespace game::BattleParticleTemplates
