#pragma once

#include <string>

namespace game {

// The game's own page, opened by the rate buttons: the `links.ratePage` setting, by
// default a page of the embedded content server, so a desktop opens something a browser can
// show rather than a phone store's link.
class StorePage {
public:
    static std::string Url();  // the setting with "{content}" filled in; empty while that server is off
    // False when the page could not be opened; the player is told so in a toast.
    static bool Open();
};

}  // namespace game
