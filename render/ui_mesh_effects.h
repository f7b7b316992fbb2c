#pragma once

#include <imgui.h>

namespace engine {
class GameObject;
}

namespace render {

// Hands the vertices painted for `object`'s graphic (those from `firstVertex` on) to its
// mesh effects, in interface units with y up, and takes back the colours they set.
void ApplyMeshEffects(const engine::GameObject& object, ImDrawList& list, int firstVertex, float screenHeight);

}  // namespace render
