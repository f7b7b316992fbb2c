// Vehicle files (assets/vehicles/<name>.json).
#include "fuzz_input.h"
#include "platform/vehicle/vehicle_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    // The result is dropped; an input passes when Load returns without crashing or throwing.
    platform::VehicleData::Load(fuzz::AsFile(data, size, "bus.json"));
    return 0;
}
