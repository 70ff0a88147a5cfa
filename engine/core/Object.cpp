/*
 * Gives each object its id and life block, and nulls the block on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : life_(new detail::LifeBlock{this, 1}), id_(g_nextId++) {}

Object::~Object() {
    life_->object = nullptr;
    if (--life_->refs == 0) delete life_;
}

}  // namespace engine
