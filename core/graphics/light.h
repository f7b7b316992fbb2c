#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/math/color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light; directional lights shine along the object's forward axis.
class Light : public ListedBehaviour<Light> {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // degrees, spot
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
