#pragma once

#include "core/scene/engine.h"
#include "core/scene/object_template.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// The object templates of the running game, by path ("Levels/Level 1", "Players/Bus").
class ResourceRegistry : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    void Register(std::string path, ObjectTemplate objectTemplate);
    std::shared_ptr<const ObjectTemplate> Find(std::string_view path) const;

private:
    std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> templates_;
};

class Resources {
public:
    static void Register(std::string path, ObjectTemplate objectTemplate);
    // Empty when nothing is registered under the path.
    static std::shared_ptr<const ObjectTemplate> Load(std::string_view path);
};

// Creates the template's object tree at the given pose; a failing build is logged and
// leaves no half-made object behind (returns null).
GameObject* Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position = Vector3::zero(),
                        const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);

}  // namespace engine
