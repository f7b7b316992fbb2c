#include "frontend/store_page.h"

#include "core/system/application.h"

namespace game {

std::string StorePage::Url() { return kPrefix + engine::Application::identifier(); }

bool StorePage::Open() { return engine::Application::OpenURL(Url()); }

}  // namespace game
