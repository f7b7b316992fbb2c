#pragma once

namespace game {

// The promotion lists the game shows; a scene may hold any value, so readers of it check.
enum class CustomPrmotionalListNo { ListNo1 = 0, ListNo2 = 1 };

// The list to use after `requested`: a known list replaces `current`, anything else keeps it.
inline int ChosenList(CustomPrmotionalListNo requested, int current) {
    const int value = static_cast<int>(requested);
    return value == 0 || value == 1 ? value : current;
}

}  // namespace game
