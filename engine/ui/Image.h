#pragma once
// A sprite (or a flat colour when it has none) stretched over the rectangle. A sprite with
// borders is drawn nine-sliced so panels keep their corners. Filled images show part of the
// sprite: a bar growing from one side, or a pie sweeping around the centre.
#include <optional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
    // radial Bottom 0 / Right 1 / Top 2 / Left 3.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    // By name from the sprite library (an unknown name shows the library's placeholder).
    void SetSprite(std::string_view name);
    void SetSprite(const Sprite& sprite);
    void ClearSprite();
    const Sprite* sprite() const { return sprite_ ? &*sprite_ : nullptr; }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = mathf::Clamp01(v); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    bool IsLayoutActive() const override { return isActiveAndEnabled(); }
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override { return sprite_ ? static_cast<float>(sprite_->width()) : 0.0f; }
    float preferredHeight() const override { return sprite_ ? static_cast<float>(sprite_->height()) : 0.0f; }

    void Draw(const UiDrawContext& ctx) override;

    // The part of the rectangle the sprite covers (after preserve-aspect), in local space.
    Rect DrawnRect() const;

private:
    void DrawFilled(const UiDrawContext& ctx, const Rect& r, const Color& c) const;
    void DrawRadial(const UiDrawContext& ctx, const Rect& r, const Color& c) const;

    std::optional<Sprite> sprite_;  // a copy: the library may drop its generated sprites
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
