#pragma once

#include "core/math/color.h"
#include "core/graphics/texture.h"
#include "core/math/vector2.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How a surface looks. Shared between renderers by pointer; changing one changes them all.
class Material {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";

    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}

    std::string name;
    std::string shader = "Standard";
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    std::string textureName;  // when the texture is loaded by name later
    bool transparent = false;

    // Offsets and tiling per texture property; properties never set read as (0,0) and (1,1).
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexture, offset); }

private:
    struct Placement {
        Vector2 offset;
        Vector2 scale = Vector2::one();
    };
    Placement& PlacementOf(std::string_view property);
    const Placement* FindPlacement(std::string_view property) const;

    std::map<std::string, Placement, std::less<>> placements_;
};

}  // namespace engine
