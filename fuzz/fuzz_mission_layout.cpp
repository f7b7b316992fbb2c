// Mission layouts (assets/levels/mission/<name>.json).
#include "content/level_data.h"
#include "fuzz_input.h"

// Each input gets a fresh level, so nothing read from one input reaches the next load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    game::LevelData level;
    game::LoadLevelData(fuzz::AsFile(data, size, "level1.json"), level);
    return 0;
}
