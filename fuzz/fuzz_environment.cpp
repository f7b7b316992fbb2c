// Environment files (assets/environments/offroad<N>.json).
#include "content/environment_data.h"
#include "fuzz_input.h"

// Passes as long as the loader returns; whether it took or refused the bytes is not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    game::EnvironmentData environment;
    game::LoadEnvironmentData(fuzz::AsFile(data, size, "offroad1.json"), environment);
    return 0;
}
