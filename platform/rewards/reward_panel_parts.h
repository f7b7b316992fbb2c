#pragma once

#include "core/system/logger.h"
#include "core/scene/ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// What the reward screens share.
class RewardPanelParts {
public:
    // A row's part: null when the scene gave fewer rows or left one empty, so a short list
    // shows what it has.
    template <class T>
    static T* RowAt(const std::vector<engine::Ref<T>>& parts, std::size_t row) {
        return row < parts.size() ? parts[row].get() : nullptr;
    }

    // The shared component a screen shows; null, logged under the screen's name, when none
    // is alive.
    template <class Source>
    static Source* Live(const char* screen, const char* source) {
        Source* live = Source::Instance();
        if (!live) engine::Logger::Error(std::string(screen) + ": no " + source + " component is alive");
        return live;
    }
};

}  // namespace platform
