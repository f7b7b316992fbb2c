/*
 * Fills the large panel from the reader and shows the slots whose picture is in. Enabling copies
 * and shows what the reader has at that moment, then starts the base class's poll, which comes
 * back through the overrides here. Disabling ends the poll and hides the content.
 */
#include "promo/custom_native_advance_ad_auto_loader.h"

#include "promo/json_parsing.h"
#include "promo/promo_download.h"

namespace game {

namespace {

// Stops at the shorter list: four names into six text fields leave the last two as they were.
void CopyTexts(const std::vector<std::string>& from, std::vector<engine::Ref<engine::Text>>& into) {
    for (size_t j = 0; j < from.size() && j < into.size(); ++j)
        if (into[j]) into[j]->text = from[j];
}

}  // namespace

void CustomNativeAdvanceAdAutoLoader::OnEnable() {
    // Must come first, since the reader is looked up by the list number this sets.
    ChooseList();
    RecheckForData();
    showIcons();
    Invoke("CheckForAllImagesToDownload", kPollSeconds);
}

void CustomNativeAdvanceAdAutoLoader::OnDisable() {
    CancelInvoke();
    HideIcons();
}

void CustomNativeAdvanceAdAutoLoader::showIcons() {
    if (PromoDownload::Offline()) return;
    SetShown(IconObject, true);
    for (size_t slot = 0; slot < GameImageArray.size(); ++slot)
        if (SlotHasPicture(slot)) GameImageArray[slot]->gameObject()->SetActive(true);
}

void CustomNativeAdvanceAdAutoLoader::HideIcons() { SetShown(IconObject, false); }

void CustomNativeAdvanceAdAutoLoader::RecheckForData() {
    PromotionPanel::RecheckForData();
    if (JsonParsing* reader = Reader()) {
        CopyTexts(reader->gameNames, GameNamesArray);
        CopyTexts(reader->gameDescriptions, GameDescriptionArray);
    }
}

}  // namespace game
