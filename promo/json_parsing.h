#pragma once

#include "core/flow/routine.h"
#include "promo/custom_prmotional_list_no.h"
#include "promo/promo_download.h"
#include "promo/promoted_games.h"

#include <string>
#include <vector>

namespace game {

class CustomCrossPromotionalReferenceContainer;

// The feed reader of one promotion list. From its first frame it fetches, side by side, the
// links document, the names document and the icons (one after another), and keeps them for
// its life; the panels copy from it. It also carries a rotating icon display of its own.
// Nothing is stored: a reader that starts again fetches again.
class JsonParsing : public PromotedGames {
public:
    JsonParsing();

    CustomPrmotionalListNo customPrmotionalListNo = CustomPrmotionalListNo::ListNo1;
    engine::Ref<CustomCrossPromotionalReferenceContainer> customCrossPromotionalReferenceContainer;
    std::string ServerUrlForLinks;
    std::string ServerUrlForNameAndDescription;
    std::vector<std::string> GameImagesURLs;
    std::vector<std::string> gameNames = std::vector<std::string>(4);
    std::vector<std::string> gameDescriptions = std::vector<std::string>(4);
    // Every download of the reader keeps to these.
    PictureLimits pictureLimits;
    double documentTimeoutSeconds = 15;

    static constexpr float kRotationSeconds = 4;

    void Start() override;

    void showIcons();
    void HideIcons();
    void ChangeGame1() { RotationStep(1); }
    void ChangeGame2() { RotationStep(2); }
    void ChangeGame3() { RotationStep(3); }
    void ChangeGame4() { RotationStep(4); }
    void ChangeGame5() { RotationStep(5); }

    engine::Routine ReadDataFromURL();
    engine::Routine ReadDataFromURLForNameAndDescription();
    void DownloadImagesHandler();
    engine::Routine DownloadImages();

private:
    void RotationStep(int game);
};

}  // namespace game
