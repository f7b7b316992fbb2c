// The level lists (assets/levels/<mode>/levels.json).
#include "content/level_data.h"
#include "fuzz_input.h"

// The list starts empty for each input, so no names carry over from the last one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    std::vector<std::string> names;
    game::LoadLevelList(fuzz::AsFile(data, size, "levels.json"), names);
    return 0;
}
