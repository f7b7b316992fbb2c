/*
 * Builds the rate page's address from the current settings on each call and hands it to the URL
 * opener.
 */
#include "frontend/store_page.h"

#include "core/system/application.h"
#include "core/scene/engine.h"
#include "platform/server/content_address.h"

namespace game {

std::string StorePage::Url() {
    return platform::ContentAddress::FromSettings(engine::Engine::Current().settings(), "links.ratePage");
}

bool StorePage::Open() { return engine::Application::OpenURL(Url()); }

}  // namespace game
