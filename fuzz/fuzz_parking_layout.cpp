// Parking layouts (assets/levels/parking/<name>.json).
#include "content/parking_level_data.h"
#include "fuzz_input.h"

// The layout read is dropped unchecked; the target asks only that loading returns, whatever the
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    game::ParkingLevelData level;
    game::LoadParkingLevelData(fuzz::AsFile(data, size, "lot1.json"), level);
    return 0;
}
