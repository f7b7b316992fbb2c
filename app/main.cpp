#include "core/logger.h"

int main() {
    engine::Logger::Info("Shuttle Trails");
    return 0;
}
