/*
 * Builds the cross-promotion UI: one shared canvas with the document readers, a large panel of
 * games and full-size image promotions, plus small tiles placed on other panels. The "promo.lists"
 * settings supply the addresses and texts of each list. The canvas is made on the first request,
 * and later requests get the same container back. Readers and image promotions point to that
 * container, which holds them by list index, so the order in which they are added matters. The
 * canvas and the small tiles are wired while inactive and switched on at the end, so their
 * components wake with their references set.
 */
#include "content/promo_builder.h"

#include "content/menu_parts.h"
#include "content/ui_parts.h"
#include "core/system/application.h"
#include "core/ui/canvas.h"
#include "core/scene/engine.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "core/storage/settings.h"
#include "core/ui/ui_palette.h"
#include "platform/server/content_address.h"
#include "promo/chartboost_manager.h"
#include "promo/custom_cross_promotional_reference_container.h"
#include "promo/custom_native_ad_auto_loader.h"
#include "promo/custom_native_advance_ad_auto_loader.h"
#include "promo/json_parsing.h"
#include "promo/should_game_play_native_be_shown.h"
#include "promo/show_native_chartboost.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using P = UiParts;
using M = MenuParts;

namespace {

// Sizes the rows, the icon slots and the offline links of a list. The five numbered link fields
// and the five-item text arrays in Reader are written out by hand, so they have to change along
// with this number.
constexpr int kGames = 5;
constexpr Color kRowColour = engine::UiPalette::kRow;
constexpr Color kDescriptionColour = engine::UiPalette::kTextMuted;
constexpr Color kFrameColour = engine::UiPalette::kRim;
constexpr Color kPlayColour = engine::UiPalette::kSuccess;
constexpr Color kCloseColour = engine::UiPalette::kControl;

// One list's scene data, from the "promo.lists" settings. A member that is absent or of
// another kind reads as empty.
struct ListData {
    nlohmann::json values;
    std::string path;  // "promo.lists[i]", naming the list in log lines

    std::string Text(const char* member) const {
        auto it = values.find(member);
        return it != values.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    // An item that is not a string becomes an empty text instead of being dropped, so the others
    // keep their index: ["a", 5, "b"] gives "a", "", "b", and "b" still belongs to the third game.
    std::vector<std::string> Texts(const char* member) const {
        std::vector<std::string> texts;
        auto it = values.find(member);
        if (it != values.end() && it->is_array())
            for (const auto& value : *it) texts.push_back(value.is_string() ? value.get<std::string>() : std::string());
        return texts;
    }
    // An address member as the downloads use it: "{content}" becomes the content server's
    // address, or the whole address empty (logged) while that server is off.
    std::string Address(const char* member) const {
        return platform::ContentAddress::Resolve(Text(member), path + "." + member);
    }
    // Resolves each item on its own, under a label with its index such as
    // "promo.lists[1].icons[2]", so a log line points at the exact setting.
    std::vector<std::string> Addresses(const char* member) const {
        std::vector<std::string> addresses = Texts(member);
        for (size_t i = 0; i < addresses.size(); ++i)
            addresses[i] = platform::ContentAddress::Resolve(addresses[i], path + "." + member + "[" + std::to_string(i) + "]");
        return addresses;
    }
};

ListData List(int list) {
    const nlohmann::json lists = engine::Engine::Current().settings().Read<nlohmann::json>("promo.lists");
    const std::string path = "promo.lists[" + std::to_string(list) + "]";
    // The array test comes first because a JSON object has a size too but cannot be indexed by
    // number. When the list is absent or not an object, the result is an empty one that still has
    // its path: its texts read as empty and the UI is built all the same.
    if (lists.is_array() && static_cast<size_t>(list) < lists.size() && lists[static_cast<size_t>(list)].is_object())
        return {lists[static_cast<size_t>(list)], path};
    return {nlohmann::json::object(), path};
}

PictureLimits Limits() { return PictureLimits::FromSettings(engine::Engine::Current().settings()); }

// Icon slots stacked in one place; hidden until a panel shows the ones it has.
std::vector<engine::Ref<engine::Image>> Slots(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                                              int count) {
    std::vector<engine::Ref<engine::Image>> slots;
    for (int i = 0; i < count; ++i) {
        // Names count from 1 and indices from 0, so slots[0] is "Slot1".
        GameObject* object = P::Element(parent, "Slot" + std::to_string(i + 1), anchor, position, size);
        auto* image = object->AddComponent<engine::Image>();
        image->preserveAspect = true;
        object->SetActive(false);
        slots.emplace_back(image);
    }
    return slots;
}

JsonParsing* Reader(Transform* root, int list, const PictureLimits& limits) {
    const ListData data = List(list);
    GameObject* object = P::Panel(root, "PromoFeed" + std::to_string(list + 1), true);
    auto* reader = object->AddComponent<JsonParsing>();
    // The zero-based index is cast straight to the enum, so the enum's values have to follow the
    // order of "promo.lists".
    reader->customPrmotionalListNo = static_cast<CustomPrmotionalListNo>(list);
    reader->ServerUrlForLinks = data.Address("links");
    reader->ServerUrlForNameAndDescription = data.Address("names");
    reader->GameImagesURLs = data.Addresses("icons");
    std::vector<std::string> offline = data.Texts("offlineLinks");
    // Pads a short or missing array with empty strings and cuts a long one, so offline[0] to
    // offline[4] exist whatever the settings hold. Two links in the settings leave games 3 to 5
    // with empty ones.
    offline.resize(kGames);
    reader->Game1UrlWithoutInternet = offline[0];
    reader->Game2UrlWithoutInternet = offline[1];
    reader->Game3UrlWithoutInternet = offline[2];
    reader->Game4UrlWithoutInternet = offline[3];
    reader->Game5UrlWithoutInternet = offline[4];
    // The documents name games 1–4; the fifth game's texts are the scene's own.
    reader->gameNames = {"", "", "", "", data.Text("fifthGameName")};
    reader->gameDescriptions = {"", "", "", "", data.Text("fifthGameDescription")};
    reader->pictureLimits = limits;
    // The text documents get the same time limit as the pictures.
    reader->documentTimeoutSeconds = limits.timeoutSeconds;
    // Its own icon display is not used by the shipped scenes; its slots hold the pictures.
    GameObject* icons = P::Panel(object->transform(), "Icons", false);
    reader->IconObject = icons;
    reader->GameImageArray = Slots(icons->transform(), P::kCentre, {}, {120, 120}, kGames);
    return reader;
}

ChartboostManager* ImagePromotion(Transform* root, int list, const PictureLimits& limits) {
    const ListData data = List(list);
    GameObject* object = P::Panel(root, std::string(PromoBuilder::kImagePromotion) + std::to_string(list + 1), true);
    auto* manager = object->AddComponent<ChartboostManager>();
    manager->customPrmotionalListNo = static_cast<CustomPrmotionalListNo>(list);
    manager->serverlink = data.Address("imagePromotion");
    manager->ChartboostImageLink = data.Address("firstPicture");
    manager->ChartboostSecondImageLink = data.Address("secondPicture");
    // Read as plain text: unlike the three addresses above, it does not go through ContentAddress,
    // so a "{content}" in it would stay as written.
    manager->GameURL = data.Text("offlineStoreLink");
    manager->pictureLimits = limits;
    manager->documentTimeoutSeconds = limits.timeoutSeconds;

    const Color dim = M::kDimColour;
    // The manager sits on the outer object and everything visible on this panel below it, so
    // hiding the panel does not switch off the manager.
    GameObject* panel = P::Panel(object->transform(), "ChartboostBg", false, &dim);
    manager->ChartboostBg = panel;
    Transform* at = panel->transform();
    // Low enough that its X stays below the top banners' bar, high enough to clear PLAY NOW.
    GameObject* frame = P::Element(at, "Frame", P::kCentre, {0, 10}, {800, 456});
    frame->AddComponent<engine::Image>()->color = kFrameColour;
    // Smaller than the 800 by 456 frame by 8 on each side, so the frame's colour shows as an even
    // border round the picture.
    GameObject* picture = P::Element(frame->transform(), "Picture", P::kCentre, {}, {784, 440});
    manager->ChartboostImage = picture->AddComponent<engine::RawImage>();
    P::Label(frame->transform(), "AdTag", "AD", P::kTopLeft, {14, -12}, {50, 30}, 20)->color = kFrameColour;
    auto* store = P::ButtonTo(at, PromoBuilder::kImageStore, "PLAY NOW", P::kBottom, {0, 36}, {320, 84}, manager,
                              &ChartboostManager::GoToPlayStore);
    store->gameObject()->GetComponent<engine::Image>()->color = kPlayColour;
    P::ButtonTo(frame->transform(), PromoBuilder::kImageClose, "X", P::kTopRight, {26, 26}, {56, 56}, manager,
                &ChartboostManager::CloseChartBoost)->isCancel = true;
    return manager;
}

// One game of the large panel: icon, name, description and its PLAY button.
GameObject* GameRow(Transform* games, int index) {
    // Rows 92 high at steps of 100 leave a gap of 8: index 0 is placed at -112 and index 4 at
    // -512, in a box 640 high.
    GameObject* row = P::Element(games, "Game" + std::to_string(index + 1), P::kTop, {0, -112.0f - 100.0f * index}, {980, 92});
    row->AddComponent<engine::Image>()->color = kRowColour;
    return row;
}

CustomNativeAdvanceAdAutoLoader* LargePanel(Transform* root) {
    const Color dim = M::kDimColour;
    GameObject* panelObject = P::Panel(root, PromoBuilder::kLargePanel, true, &dim);
    // Switched off before its component is added and still off on return, so the component first
    // wakes when the panel is shown, with the arrays below already filled.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<CustomNativeAdvanceAdAutoLoader>();
    GameObject* box = P::Element(panelObject->transform(), "Box", P::kCentre, {}, {1040, 640});
    box->AddComponent<engine::Image>()->color = M::kBoxColour;
    Transform* at = box->transform();
    P::Label(at, "Title", "MORE GAMES", P::kTop, {0, -22}, {700, 56}, 40)->bold = true;
    P::Label(at, "Subtitle", "by Bright Lane Games", P::kTop, {0, -68}, {700, 30}, 20)->color = kDescriptionColour;
    M::PanelButton(at, PromoBuilder::kLargeClose, "X", P::kTopRight, {-16, -16}, {60, 60}, panelObject, false)->isCancel = true;

    GameObject* games = P::Panel(at, "Games", true);
    panel->IconObject = games;
    for (int i = 0; i < kGames; ++i) {
        Transform* row = GameRow(games->transform(), i)->transform();
        GameObject* frame = P::Element(row, "IconFrame", P::kLeft, {10, 0}, {80, 80});
        frame->AddComponent<engine::Image>()->color = engine::UiPalette::kGlass;
        // A row needs a single slot, not a stack. One image, one name and one description are
        // added on each pass, so index i means row i in all three arrays.
        panel->GameImageArray.push_back(Slots(row, P::kLeft, {12, 0}, {76, 76}, 1).front());
        auto* name = P::Label(row, "Name", "", P::kLeft, {110, 16}, {640, 36}, 28, engine::TextAnchor::MiddleLeft);
        name->bold = true;
        panel->GameNamesArray.emplace_back(name);
        auto* description = P::Label(row, "Description", "", P::kLeft, {110, -20}, {640, 30}, 20, engine::TextAnchor::MiddleLeft);
        description->color = kDescriptionColour;
        description->singleLine = true;  // a long one is cut short, never spilling over the name or the next row
        panel->GameDescriptionArray.emplace_back(description);
        const std::string buttonName = PromoBuilder::kPlayGame + std::to_string(i + 1);
        engine::Button* play = nullptr;
        if (i < 4) {
            // The id passed on is zero-based while the button's name counts from 1: the fourth
            // button passes 3.
            play = M::ButtonWith(row, buttonName, "PLAY", P::kRight, {-14, 0}, {170, 64},
                                 static_cast<PromotionPanel*>(panel), &PromotionPanel::ShowGameWithId, i);
        } else {
            // The panel's own operation opens games 1–4 only; the fifth row opens its link itself.
            play = P::Face<engine::Button>(row, buttonName, "PLAY", P::kRight, {-14, 0}, {170, 64});
            // The listener holds a Ref and tests it, so a click after the panel is gone does
            // nothing. The link is read at the click, not copied here, so a value the panel
            // receives later is the one opened.
            play->onClick.AddListener([live = engine::Ref<CustomNativeAdvanceAdAutoLoader>(panel)] {
                if (live) engine::Application::OpenURL(live->Game5UrlWithoutInternet);
            });
        }
        play->gameObject()->GetComponent<engine::Image>()->color = kPlayColour;
    }
    // Shown with the panel, it asks the image promotion of the panel's list to show.
    P::Panel(panelObject->transform(), "ImagePromotionTrigger", true)->AddComponent<ShowNativeChartboost>();
    return panel;
}

}  // namespace

CustomCrossPromotionalReferenceContainer* PromoBuilder::Ensure() {
    if (auto* existing = CustomCrossPromotionalReferenceContainer::Instance()) return existing;
    Transform* root = P::Canvas(kCanvas);
    root->gameObject()->GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    root->gameObject()->SetActive(false);  // wakes with every reference in place
    auto* container = root->gameObject()->AddComponent<CustomCrossPromotionalReferenceContainer>();
    container->dontDestroyOnLoad = true;
    // Read once and handed to both kinds of object, so readers and image promotions work under the
    // same limits.
    const PictureLimits limits = Limits();
    // Readers are appended in list order here, and image promotions in the loop further down, so
    // the same index in both arrays means the same list. Summary pairs them that way.
    for (int list = 0; list < 2; ++list) {
        JsonParsing* reader = Reader(root, list, limits);
        reader->customCrossPromotionalReferenceContainer = container;
        container->jsonParsersArray.emplace_back(reader);
    }
    container->customNativeAdvanceAdAutoLoader = LargePanel(root);
    for (int list = 0; list < 2; ++list) {
        ChartboostManager* manager = ImagePromotion(root, list, limits);
        manager->customCrossPromotionalReferenceContainer = container;
        container->chartboostManagersArray.emplace_back(manager);
    }
    root->gameObject()->SetActive(true);
    return container;
}

CustomNativeAdAutoLoader* PromoBuilder::SmallPanel(Transform* parent, CustomPrmotionalListNo list, Vector2 anchor,
                                                   Vector2 position) {
    // Makes the shared container if this is the first promotion asked for, so it is there before
    // the tile wakes at the end of this method.
    Ensure();
    GameObject* holder = P::Element(parent, "PromoTile", anchor, position, {120, 150});
    // Off while the tile is put together; otherwise the component could wake before its list,
    // icons and buttons are set.
    holder->SetActive(false);
    auto* panel = holder->AddComponent<CustomNativeAdAutoLoader>();
    panel->customPrmotionalListNo = list;
    GameObject* icon = P::Element(holder->transform(), kSmallIcon, P::kTop, {}, {120, 120});
    icon->AddComponent<engine::Image>()->color = engine::UiPalette::kTouchArea;  // catches the tap; the icon draws itself
    icon->AddComponent<engine::Button>()->onClick.AddListener(panel, &CustomNativeAdAutoLoader::CustomNativeIconClicked);
    // The slots are children of the tap area, so they are hidden and shown along with it. They
    // share one position, so the tile takes the room of a single picture however many games the
    // list has.
    panel->GameImageArray = Slots(icon->transform(), P::kCentre, {}, {120, 120}, kGames);
    panel->IconObject = icon;
    // No wider than the tile, so at a larger text size it stays clear of the column beside it.
    engine::Text* caption = P::Label(holder->transform(), "PromoCaption", "NEW GAME", P::kBottom, {}, {120, 28}, 20);
    caption->bold = true;
    panel->label = caption->gameObject();
    // Beside the icon's top corner, not on it: a tap meant for one never reaches the other.
    auto* close = P::ButtonTo(holder->transform(), kSmallClose, "X", P::kTopRight, {40, 0}, {36, 36}, panel,
                              &CustomNativeAdAutoLoader::HideIcons);
    close->gameObject()->GetComponent<engine::Image>()->color = kCloseColour;
    panel->crossButton = close->gameObject();
    // Hidden until the panel shows them: offline, or with the remote switch off, nothing shows.
    for (GameObject* part : {icon, caption->gameObject(), close->gameObject()}) part->SetActive(false);
    // The component sits on the holder, not on one of the hidden parts, so it is active from here
    // on while the icon, caption and close button wait for it to show them.
    holder->SetActive(true);
    return panel;
}

// Gives one line per list, such as "cross-promotion list 1: 3 of 4 names, 2 of 5 icons, image
// promotion ready", or a single line when there is no container.
std::vector<std::string> PromoBuilder::Summary() {
    std::vector<std::string> lines;
    auto* container = CustomCrossPromotionalReferenceContainer::Instance();
    if (!container) return {"cross-promotion: none"};
    for (size_t list = 0; list < container->jsonParsersArray.size(); ++list) {
        const JsonParsing* reader = container->jsonParsersArray[list].get();
        // A list without a reader gets no line, while the others keep their own number, as it
        // comes from the index and not from the lines written so far.
        if (!reader) continue;
        int names = 0, icons = 0;
        // Stops at four because the fifth name comes from the settings and would count even if
        // nothing had been downloaded. Each true test adds 1 to the sum.
        for (size_t game = 0; game < 4 && game < reader->gameNames.size(); ++game) names += !reader->gameNames[game].empty();
        for (size_t slot = 0; slot < reader->GameImageArray.size(); ++slot) icons += reader->SlotHasPicture(slot);
        // The bounds test covers a promotions array shorter than the readers' one; such a list is
        // reported as "not ready".
        const ChartboostManager* promotion =
            list < container->chartboostManagersArray.size() ? container->chartboostManagersArray[list].get() : nullptr;
        lines.push_back("cross-promotion list " + std::to_string(list + 1) + ": " + std::to_string(names) +
                        " of 4 names, " + std::to_string(icons) + " of " + std::to_string(reader->GameImageArray.size()) +
                        " icons, image promotion " + (promotion && promotion->isImageDownloaded ? "ready" : "not ready"));
    }
    return lines;
}

void PromoBuilder::GameplayPanel(Transform* panel, Vector2 anchor, Vector2 position) {
    CustomNativeAdAutoLoader* small = SmallPanel(panel, CustomPrmotionalListNo::ListNo2, anchor, position);
    GameObject* tile = small->gameObject();
    // SmallPanel returns its tile switched on, so it is turned off again here and left to the
    // gate. The gate is added to the surrounding panel because a component on the inactive tile
    // would not run and so could not show it.
    tile->SetActive(false);
    auto* gate = panel->gameObject()->AddComponent<ShouldGamePlayNativeBeShown>();
    gate->customGamePlayNativePanel = tile;
}

}  // namespace game
