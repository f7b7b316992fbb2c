#include "frontend/watch_video_store_button_click.h"

#include "core/scene/find_objects.h"
#include "frontend/sound_manager.h"
#include "frontend/watch_video_store.h"

namespace game {

void WatchVideoStoreButtonClick::Awake() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (button) button->onClick.AddListener(this, &WatchVideoStoreButtonClick::OpenWatchVideoStore);
}

void WatchVideoStoreButtonClick::OpenWatchVideoStore() {
    // The store waits on its hidden panel, where it has not woken yet to claim the shared
    // instance: a hidden one is the scene's store too.
    WatchVideoStore* store = WatchVideoStore::Instance();
    if (!store) store = engine::FindObjectOfType<WatchVideoStore>(true);
    if (!store) return;
    store->OpenWatchVideoStore();
    SoundManager::PlayButtonClick();
}

}  // namespace game
