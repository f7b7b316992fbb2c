// The preference store's round trip: any key and any value, of each kind, read back exactly
// from the file after the store is closed and opened again.
#include "core/storage/preference_store.h"
#include "fuzz_input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    if (size < 1) return 0;
    // First byte: the kind and where the key ends; the rest: the key, then the value.
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
    const std::string key = bytes.substr(0, split), value = bytes.substr(split);
    int number = 0;
    float real = 0;
    std::memcpy(&number, value.data(), std::min(sizeof number, value.size()));
    std::memcpy(&real, value.data(), std::min(sizeof real, value.size()));
    const int kind = (data[0] >> 6) % 3;

    const auto file = fuzz::AsFile(nullptr, 0, "preferences.db");
    std::filesystem::remove(file);
    {
        engine::PreferenceStore store(file);
        if (kind == 0) store.SetInt(key, number);
        else if (kind == 1) store.SetFloat(key, real);
        else store.SetString(key, value);
    }
    const engine::PreferenceStore reopened(file);
    // The key must be there; a default that differs from the value would overflow at INT_MAX.
    const bool same = reopened.HasKey(key) &&
                      (kind == 0   ? reopened.GetInt(key, 0) == number
                       : kind == 1 ? (std::isnan(real) ? std::isnan(reopened.GetFloat(key, 0))
                                                       : reopened.GetFloat(key, 0) == real)
                                   : reopened.GetString(key, "") == value);
    if (!same) std::abort();  // a finding: what was written is not what comes back
    return 0;
}
