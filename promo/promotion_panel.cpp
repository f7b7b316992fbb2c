/*
 * Copies links and pictures from the feed reader of the panel's list and repeats this until the
 * first four pictures are in. Each round checks the reader, copies, redraws through the virtual
 * showIcons and, if something is missing, schedules itself again by name. The reader is looked up
 * anew on each use.
 */
#include "promo/promotion_panel.h"

#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "promo/custom_cross_promotional_reference_container.h"
#include "promo/json_parsing.h"

namespace game {

PromotionPanel::PromotionPanel() {
    RegisterInvokable("CheckForAllImagesToDownload", &PromotionPanel::CheckForAllImagesToDownload);
}

JsonParsing* PromotionPanel::Reader() const {
    auto* container = CustomCrossPromotionalReferenceContainer::Instance();
    if (!container) {
        engine::Logger::Warning("Promotion panel " + gameObject()->name() + " has no promotion container to read from");
        return nullptr;
    }
    const auto& readers = container->jsonParsersArray;
    // The negative test comes before the cast to an unsigned index. With two readers only 0 and 1
    // pass, and an empty entry counts as no reader.
    if (listNoToGo < 0 || static_cast<size_t>(listNoToGo) >= readers.size() || !readers[static_cast<size_t>(listNoToGo)]) {
        engine::Logger::Warning("Promotion panel " + gameObject()->name() + " has no reader for list " +
                                std::to_string(listNoToGo));
        return nullptr;
    }
    return readers[static_cast<size_t>(listNoToGo)].get();
}

bool PromotionPanel::RemoteSwitchOn() {
    const ShowAdsController* ads = ShowAdsController::Instance();
    // Without an ads controller the switch counts as off.
    return ads && ads->showCustomNativeAdsFlag;
}

void PromotionPanel::RecheckForData() {
    JsonParsing* reader = Reader();
    if (!reader) return;
    CopyLinksFrom(*reader);
    for (size_t j = 0; j < reader->GameImageArray.size() && j < GameImageArray.size(); ++j) {
        if (!GameImageArray[j]) continue;
        const auto& slot = reader->GameImageArray[j];
        // A reader slot that is empty clears the panel's picture; panel slots beyond the reader's
        // count are left alone.
        GameImageArray[j]->texture = slot ? slot->texture : nullptr;
    }
}

bool PromotionPanel::AllImagesToDownloaded() const {
    const JsonParsing* reader = Reader();
    if (!reader) return false;
    for (size_t slot = 0; slot < 4; ++slot)
        if (!reader->SlotHasPicture(slot)) return false;
    return true;
}

void PromotionPanel::CheckForAllImagesToDownload() {
    // Asked before copying, so on a yes the copy below has all four pictures to take and polling
    // can stop. A missing reader counts as no, and polling goes on.
    const bool allThere = AllImagesToDownloaded();
    RecheckForData();
    showIcons();
    if (!allThere) Invoke("CheckForAllImagesToDownload", kPollSeconds);
}

void PromotionPanel::ShowGameWithId(int id) {
    // Ids start at 0 and link numbers at 1: id 3 opens the fourth link, and other ids do nothing.
    if (id < 0 || id > 3) return;
    OpenLink(GameLink(id + 1));
}

}  // namespace game
