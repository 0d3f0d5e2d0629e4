#pragma once
// The juror collection (陪审员图鉴): every juror type in roster order, a page
// at a time. A type the player has bought shows its figure, its card and two
// numbers, times bought and cases won with it on the bench; one never bought
// is a dark figure with its name hidden. A tab shows the run statistics
// instead. Its buttons take the pointer, and the keys through the focus.
#include <vector>
#include "engine/assets/Templates.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class MenuButton;
class SpriteRenderer;
class TextRenderer;

class JurorCollection : public ManagedBehaviour {
public:
    COMPONENT_TYPE(JurorCollection)

    TemplateRef cardTemplate;
    // Where a card would be for a type never bought.
    TemplateRef hiddenCardTemplate;
    // The two numbers under a bought type (a TextRenderer at the root).
    TemplateRef countsTemplate;
    // The first entry's figure (its feet), the step to the next column and row,
    // the card's middle and the numbers' place from the figure.
    Vec2 origin;
    Vec2 step{4, -2.5f};
    Vec2 cardOffset{1.8f, 0.96f};
    Vec2 countsOffset{0.9f, -0.3f};
    int columns = 4;
    int rows = 3;
    // A type never bought is drawn in this colour.
    Color silhouetteColor{0, 0, 0, 1};
    Ref<TextRenderer> headingText;
    Ref<GameObject> statistics;  // the tab: shown instead of the cards
    Ref<TextRenderer> statisticsText;
    Ref<MenuButton> previousButton, nextButton, tabButton, backButton;
    Ref<TextRenderer> tabLabel, tabShadow;
    std::string clickSound;

    void Reflect(Reflector& r) override;
    void Start() override;
    void ManagedUpdate() override;
    void ManagedLateUpdate() override;

    int Page() const { return page; }
    int PageCount() const;
    bool ShowsStatistics() const { return showingStatistics; }
    void ShowPage(int index);
    void ShowStatistics(bool shown);

private:
    void Clear();
    void PlaceEntry(int typeIndex, Vec2 at);
    void ShowHeading();
    void Click();

    int page = 0;
    bool showingStatistics = false;
    std::vector<Ref<GameObject>> shown;
    std::vector<Ref<SpriteRenderer>> silhouetteSprites;  // the figures' sprites of types never bought
};
