#pragma once
// The headers nearly every test file parses, compiled once per test program (a precompiled
// header). Only libraries that change with the system's packages belong here: a header of the
// game's own would make every test file rebuild whenever it changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
