/*
 * Gives an object with either mask a rectangle when it wakes.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() {
    RectTransform::Require(gameObject());
}
void Mask::Awake() {
    RectTransform::Require(gameObject());
}

}  // namespace engine
