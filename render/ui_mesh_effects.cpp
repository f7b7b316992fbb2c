/*
 * Lets an object's mesh effects recolour vertices that are already in an ImGui draw list. The
 * vertices are copied out, passed through the active effects in turn, and only their colours are
 * written back.
 */
#include "render/ui_mesh_effects.h"

#include "core/scene/game_object.h"
#include "core/ui/mesh_effect.h"

#include <vector>

namespace render {

void ApplyMeshEffects(const engine::GameObject& object, ImDrawList& list, int firstVertex, float screenHeight) {
    std::vector<engine::MeshEffect*> effects;
    for (engine::MeshEffect* effect : object.GetComponents<engine::MeshEffect>())
        if (effect->isActiveAndEnabled()) effects.push_back(effect);
    // Nothing was painted for this object when the list has not grown past firstVertex.
    if (effects.empty() || firstVertex >= list.VtxBuffer.Size) return;
    std::vector<engine::UIVertex> vertices;
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        const ImDrawVert& drawn = list.VtxBuffer[i];
        engine::UIVertex vertex;
        vertex.position = {drawn.pos.x, screenHeight - drawn.pos.y, 0};
        // Counts on green, blue and alpha following red in 8-bit steps: 0x80FF0000 unpacks to 0,
        // 0, 255, 128 when red is lowest.
        for (int channel = 0; channel < 4; ++channel)
            vertex.color[channel] = static_cast<uint8_t>(drawn.col >> (IM_COL32_R_SHIFT + 8 * channel));
        vertex.uv0 = {drawn.uv.x, drawn.uv.y};
        vertices.push_back(vertex);
    }
    for (engine::MeshEffect* effect : effects) effect->ModifyMesh(vertices);
    // Entries are matched by index, so effects must keep the vertices' number and order.
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        const uint8_t* c = vertices[static_cast<size_t>(i - firstVertex)].color;
        list.VtxBuffer[i].col = IM_COL32(c[0], c[1], c[2], c[3]);
    }
}

}  // namespace render
