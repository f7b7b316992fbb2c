#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

// Who is stopping the game right now. Each part that must stand the game still (a
// full-screen ad, a consent form, the no-internet screen, the pause panel) takes a hold under
// a name of its own and gives it back; game time stands still while any hold is out, and
// runs at the scale the game itself set once the last one is back. Taking a held name again,
// or giving back one not held, changes nothing, so a close reported twice cannot unpause.
class TimeHolds {
public:
    // Whether the name was new.
    bool Take(const std::string& name);
    // Whether the name was held.
    bool GiveBack(const std::string& name);
    bool Holds(const std::string& name) const;
    bool Any() const { return names_.empty() == false; }
    std::vector<std::string> Names() const;

private:
    std::set<std::string> names_;
};

}  // namespace engine
