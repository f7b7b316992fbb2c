#pragma once

#include "promo/custom_prmotional_list_no.h"
#include "promo/promoted_games.h"

namespace game {

class JsonParsing;

// What both icon panels do: pick their list, copy the reader's links and pictures, poll the
// reader until its first four icons are in, and open a game's link. They take nothing from
// the network themselves.
class PromotionPanel : public PromotedGames {
public:
    PromotionPanel();

    CustomPrmotionalListNo customPrmotionalListNo = CustomPrmotionalListNo::ListNo1;
    int listNoToGo = 0;

    static constexpr float kPollSeconds = 1;

    virtual void showIcons() = 0;
    virtual void HideIcons() = 0;
    // Copies links and pictures again from the reader.
    virtual void RecheckForData();
    // One poll: copy and show, and poll again in a second until the reader's slots 0–3 are filled.
    void CheckForAllImagesToDownload();
    bool AllImagesToDownloaded() const;
    // Opens the link of game id + 1 for the ids 0–3; any other id opens nothing.
    void ShowGameWithId(int id);

protected:
    void ChooseList() { listNoToGo = ChosenList(customPrmotionalListNo, listNoToGo); }
    // The reader of the list in use, from the shared container; null (logged) when there is none.
    JsonParsing* Reader() const;
    static bool RemoteSwitchOn();
};

}  // namespace game
