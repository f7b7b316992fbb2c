/*
 * Puts a named hold on the current engine's clocks and remembers those clocks, so that GiveBack
 * reaches the same engine even if another has since become current.
 */
#include "core/flow/time_hold.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/flow/time.h"

namespace engine {

void TimeHold::Take() {
    if (on_) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Logger::Warning("Time hold '" + name_ + "' taken with no engine running; the game is not stopped");
        return;
    }
    on_ = &engine->time();
    on_->holds.Take(name_);
}

void TimeHold::GiveBack() {
    if (!on_) return;
    on_->holds.GiveBack(name_);
    on_ = nullptr;
}

}  // namespace engine
