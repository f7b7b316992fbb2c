#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// Where the ads' analytics events go: the game's analytics wrapper, which sits above the ads
// (it reports sessions, which ask the ads for the network's state) and offers itself here.
class DesignEventSink {
public:
    virtual void SendCustomEvent(const std::string& message) = 0;
    virtual void SendCustomEvent(const std::string& message, const nlohmann::ordered_json& dic) = 0;

protected:
    ~DesignEventSink() = default;
};

}  // namespace game
