#pragma once

#include "core/scene/behaviour.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Where a limb is pulled during the inverse-kinematics pass, and how strongly (0..1).
struct AnimatorIKGoal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
};

// One change of a parameter's value (parameters start at zero), for tests and the headless transcript.
struct AnimatorParameterChange {
    std::string name;
    AnimatorParameterType type;
    double value;  // bools and triggers as 0 or 1
    int64_t frame;
    bool operator==(const AnimatorParameterChange&) const = default;
};

// Drives a model's animation: named parameters and the state each layer plays. The
// state machine itself belongs to the renderer; here parameters are declared by their
// first Set. A trigger stays set until ResetTrigger (or the state machine consumes it).
// With ikPass on, every component of the object gets OnAnimatorIK(layer) once per frame
// and layer, after Update and before LateUpdate.
class Animator : public Behaviour {
public:
    float speed = 1;
    bool ikPass = false;
    int layerCount = 1;
    bool applyRootMotion = false;
    std::string controllerName;

    void SetBool(std::string_view name, bool value) { Set(name, AnimatorParameterType::Bool, value ? 1 : 0); }
    void SetInteger(std::string_view name, int value) { Set(name, AnimatorParameterType::Int, value); }
    void SetFloat(std::string_view name, float value) { Set(name, AnimatorParameterType::Float, value); }
    void SetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 1); }
    void ResetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 0); }
    // Unknown names log a warning and read as zero; GetBool also reads triggers.
    bool GetBool(std::string_view name) const { return Get(name, AnimatorParameterType::Bool) != 0; }
    int GetInteger(std::string_view name) const { return static_cast<int>(Get(name, AnimatorParameterType::Int)); }
    float GetFloat(std::string_view name) const { return static_cast<float>(Get(name, AnimatorParameterType::Float)); }
    bool HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }

    // Limb goals, set from OnAnimatorIK; the renderer bends the limbs towards them.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Clamp01(weight); }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Clamp01(weight); }
    const AnimatorIKGoal& ikGoal(AvatarIKGoal goal) const { return ikGoals_[static_cast<size_t>(goal)]; }

    void Play(std::string_view stateName, int layer = 0);
    const std::string& currentState(int layer = 0) const;
    const std::vector<std::string>& playedStates() const { return played_; }

    const std::vector<AnimatorParameterChange>& changes() const { return changes_; }
    void ClearChanges() { changes_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    // Sends OnAnimatorIK to the object's components; called by the AnimatorSystem.
    void RunIKPass();

private:
    struct Parameter {
        AnimatorParameterType type;
        double value;
    };
    void Set(std::string_view name, AnimatorParameterType type, double value);
    double Get(std::string_view name, AnimatorParameterType type) const;

    AnimatorIKGoal& Goal(AvatarIKGoal goal) { return ikGoals_[static_cast<size_t>(goal)]; }
    static float Clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

    AnimatorIKGoal ikGoals_[4];
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<AnimatorParameterChange> changes_;
    std::map<int, std::string> states_;
    std::vector<std::string> played_;
};

}  // namespace engine
