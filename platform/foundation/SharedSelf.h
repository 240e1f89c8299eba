#pragma once

#include <memory>

namespace sf {

// An object's own pointer typed as its class, so no class casts itself by hand. Works for
// any class whose base derives from enable_shared_from_this.
// sharedFrom throws std::bad_weak_ptr when no shared_ptr owns the object yet.
template <class Self>
std::shared_ptr<Self> sharedFrom(Self* self)
{
    return std::static_pointer_cast<Self>(self->shared_from_this());
}

// Empty when no shared_ptr owns the object; for lambdas that must not keep it alive.
template <class Self>
std::weak_ptr<Self> weakFrom(Self* self)
{
    return std::static_pointer_cast<Self>(self->weak_from_this().lock());
}

} // namespace sf
