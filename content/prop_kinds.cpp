/*
 * Keeps the fixed table of roadside props and finds an entry in it by its exact name.
 */
#include "content/prop_kinds.h"

namespace game {

const std::vector<PropKind>& PropKinds() {
    using engine::PrimitiveKind;
    // Built on the first call and constant from then on, so the pointers FindPropKind returns into
    // it stay good until the program exits.
    static const std::vector<PropKind> kinds = {
        {"cone", PrimitiveKind::Cylinder, {0.5f, 0.8f, 0.5f}, "Prop/Cone", true},
        {"barrel", PrimitiveKind::Cylinder, {0.8f, 1.2f, 0.8f}, "Prop/Barrel", true},
        {"bench", PrimitiveKind::Box, {2.0f, 0.9f, 0.7f}, "Prop/Wood", true},
        {"fence", PrimitiveKind::Box, {4.0f, 1.1f, 0.2f}, "Prop/Wood", true},
        {"lamp", PrimitiveKind::Cylinder, {0.3f, 5.0f, 0.3f}, "Prop/Metal", false},
        {"tree", PrimitiveKind::Cylinder, {1.2f, 7.0f, 1.2f}, "Prop/Tree", false},
        {"house", PrimitiveKind::Box, {9.0f, 6.0f, 9.0f}, "Prop/House", false},
    };
    return kinds;
}

// The match is case-sensitive: "cone" is found, "Cone" gives null.
const PropKind* FindPropKind(std::string_view name) {
    for (const PropKind& kind : PropKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace game
