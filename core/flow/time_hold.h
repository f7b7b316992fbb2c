#pragma once

#include <string>

namespace engine {

struct TimeState;

// One named hold on game time, owned by the component that must stop the game. Taken and
// given back any number of times; whatever is still out when the owner goes (the scene
// unloads, the component is destroyed) is given back with it, so no hold outlives its owner.
class TimeHold {
public:
    explicit TimeHold(std::string name) : name_(std::move(name)) {}
    ~TimeHold() { GiveBack(); }
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;

    void Take();
    void GiveBack();
    void Set(bool held) { held ? Take() : GiveBack(); }
    bool held() const { return on_ != nullptr; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    TimeState* on_ = nullptr;  // the clocks of the engine it was taken on
};

}  // namespace engine
