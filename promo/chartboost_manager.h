#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/ui/raw_image.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "promo/custom_prmotional_list_no.h"
#include "promo/promo_download.h"

#include <string>

namespace game {

class CustomCrossPromotionalReferenceContainer;

// The image promotion of one list: one large picture of one game with a store button and a
// close button. Its document names two candidate games; the manager promotes the one that
// is not this game itself.
class ChartboostManager : public engine::Behaviour {
public:
    CustomPrmotionalListNo customPrmotionalListNo = CustomPrmotionalListNo::ListNo1;
    engine::Ref<CustomCrossPromotionalReferenceContainer> customCrossPromotionalReferenceContainer;
    std::string serverlink;
    std::string ChartboostImageLink;
    std::string ChartboostSecondImageLink;
    engine::Ref<engine::RawImage> ChartboostImage;
    std::string GameURL;
    engine::Ref<engine::GameObject> ChartboostBg;
    bool isImageDownloaded = false;
    bool firstChartboostImageFlag = true;
    PictureLimits pictureLimits;
    double documentTimeoutSeconds = 15;

    void Start() override;

    void showchartBoost();
    void GoToPlayStore();
    void CloseChartBoost();

    engine::Routine ReadDataFromURL();
    engine::Routine DownloadChartBoostImage();
};

}  // namespace game
