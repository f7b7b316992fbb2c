/*
 * Holds constants only, so nothing here needs an instance or a call order. Being inline statics,
 * they can be defined in this header and still exist once for the whole program.
 */
#pragma once

#include "core/flow/routine.h"

#include <string>

namespace game {

// Object tags, fixed interface texts and shared waits used across the game.
class StaticObjects {
public:
    static inline const std::string PlayerTag = "Player";
    static inline const std::string AreaTriggerTag = "AreaTrigger";
    static inline const std::string ParkingPointTag = "ParkingPoint";
    static inline const std::string PickPointTag = "PickPoint";
    static inline const std::string WaterTag = "Water";
    static inline const std::string _MainTex = "_MainTex";
    static inline const std::string BuyText = "Buy: ";
    static inline const std::string PlayStr = "PLAY";
    static inline const std::string CompletedStr = "COMPLETED";
    static inline const std::string LockedStr = "LOCKED";
    // The spaces on both sides belong to the separator, so code joining a label and a value adds
    // none.
    static inline const std::string colonText = " : ";

    static inline const engine::Seconds waitOneSecond{1.0f};
    static inline const engine::Seconds waitHalfSecond{0.5f};
    // This is 0.02 seconds, or 20 milliseconds; the name leaves out the decimal point.
    static inline const engine::Seconds wait_02Seconds{0.02f};
    static inline const engine::EndOfFrame waitFrame{};
    static inline const engine::FixedStep waitFixedUpdate{};
};

}  // namespace game
