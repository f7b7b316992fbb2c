#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace engine {
class Image;
}

namespace game {

// Makes its image as wide as its parent is high (keeping the picture's aspect), once.
class HeightAndWidthMatcher : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _image;
    bool isSetted = false;

    engine::Image* image() const { return _image.get(); }
    void Update() override;
};

}  // namespace game
