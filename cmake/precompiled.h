#pragma once
// The standard and JSON headers most of the game's files include, compiled once per layer
// library (a precompiled header): parsing them was a third of a file's compile time. Only
// system libraries belong here; a header of the game's own would rebuild every file of a
// layer whenever it changed.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
