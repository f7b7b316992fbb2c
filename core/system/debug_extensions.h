/*
 * Turns a message of almost any type into a log line controlled by the flags of one shared
 * instance. The logging templates convert the message with Text and hand it to Write, which
 * applies the gate.
 */
#pragma once

#include "core/system/logger.h"
#include "core/scene/singleton.h"

#include <sstream>
#include <string>

namespace engine {

class Object;

// Flag-gated log lines. A line is written when forced, or when the shared instance has
// debugEnabled on and onlyDebugInEditorMode off. Without an instance unforced lines are
// silent, as with the default flags.
class DebugExtensions : public Singleton<DebugExtensions> {
public:
    // The gate stays closed while this is true, whatever debugEnabled says.
    bool onlyDebugInEditorMode = true;
    bool debugEnabled = true;

    // The text is built before the gate is tested, so a dropped line still costs its formatting.
    template <class M>
    static void Log(const M& message, bool showForcefully = false) {
        Write(LogLevel::Info, Text(message), nullptr, showForcefully);
    }
    // A pointer to a class derived from Object prefers this overload to the bool one, provided the
    // class's definition is in view.
    template <class M>
    static void Log(const M& message, const Object* context, bool showForcefully = false) {
        Write(LogLevel::Info, Text(message), context, showForcefully);
    }
    template <class M>
    static void LogWarning(const M& message, bool showForcefully = false) {
        Write(LogLevel::Warning, Text(message), nullptr, showForcefully);
    }
    template <class M>
    static void LogWarning(const M& message, const Object* context, bool showForcefully = false) {
        Write(LogLevel::Warning, Text(message), context, showForcefully);
    }
    template <class M>
    static void LogError(const M& message, bool showForcefully = false) {
        Write(LogLevel::Error, Text(message), nullptr, showForcefully);
    }
    template <class M>
    static void LogError(const M& message, const Object* context, bool showForcefully = false) {
        Write(LogLevel::Error, Text(message), context, showForcefully);
    }

    static bool OnlyDebugInEditorMode_Static();
    static bool DebugEnabled_Static();
    static bool GateOpen(bool showForcefully);

    static void ShowAndroidToastMessage(const std::string& message);

private:
    template <class M>
    static std::string Text(const M& message) {
        // Types that convert to a string are taken as they are; others need an operator<<, so 42
        // becomes "42".
        if constexpr (std::is_convertible_v<const M&, std::string>) {
            return std::string(message);
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }
    static void Write(LogLevel level, const std::string& message, const Object* context, bool showForcefully);
};

}  // namespace engine
