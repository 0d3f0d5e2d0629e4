#pragma once
// A courtroom in miniature, built from the real content: a bench at the
// origin (maxWidth 6, maxSpacing 2) with its card row below, the cash
// counter, a sell area to the right, the audio controller, and the pointer
// of the interaction tests. Jurors come from the real juror templates.
#include <string>
#include <utility>
#include <vector>
#include "engine/assets/Templates.h"
#include "engine/render/SortingGroup.h"
#include "engine/text/TextRenderer.h"
#include "game/interaction/InteractionTestGame.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/SellArea.h"
#include "game/jury/Vote.h"
#include "game/jury/JurorAnimController.h"
#include "game/jury/JurorCard.h"

class JuryTestGame : public InteractionTestGame {
protected:
    static constexpr Vec2 SELL_AREA_POSITION{6, 1};
    static constexpr float CARD_ROW_Y = -2.5f;

    void SetUp() override {
        InteractionTestGame::SetUp();
        LoadJuryContent();
        Trace::SetListener([this](std::string_view kind, std::string_view line) {
            events.emplace_back(std::string(kind), std::string(line));
        });
        Instantiate(Templates::Find("AudioController"));
        BuildCourt();
    }

    // Loading is slow under the sanitizers: load once unless another suite
    // mounted other content since.
    static void LoadJuryContent() {
        auto roots = Content::DefaultRoots();
        roots.push_back(JURY_FIXTURES_DIR "/jury_types");
        if (Content::Roots() == roots && Templates::Find("Juror_follower")) return;
        LoadContent(JURY_FIXTURES_DIR "/jury_types");
    }

    void BuildCourt() {
        World::BeginBuild();
        GameObject* cards = World::CreateObject("Cards");
        cards->transform().SetPosition({0, CARD_ROW_Y, 0});
        bench = World::CreateObject("Bench")->AddComponent<BenchArea>();
        bench->maxWidth = 6;
        bench->maxSpacing = 2;
        bench->jurorCardPrefab = Templates::Find("JurorCard");
        bench->jurorCardsParent = cards;

        GameObject* cashObject = World::CreateObject("Cash");
        GameObject* group = World::CreateObject("Group", &cashObject->transform());
        cashText = World::CreateObject("CashText", &group->transform())->AddComponent<TextRenderer>();
        cash = cashObject->AddComponent<CashManager>();
        cash->animParent = group;
        cash->cashText = cashText;

        GameObject* sellObject = World::CreateObject("SellArea");
        sellObject->transform().SetPosition({SELL_AREA_POSITION.x, SELL_AREA_POSITION.y, 0});
        sellObject->AddComponent<BoxCollider2D>()->size = {2, 2};
        sellHint = World::CreateObject("SellHint", &sellObject->transform())->AddComponent<TextRenderer>();
        sellArea = sellObject->AddComponent<SellArea>();
        sellArea->sellHintText = sellHint;
        sellArea->cam = Camera::Main();
        World::EndBuild();
    }

    JurorInteractable* Spawn(const std::string& id) {
        TemplateRef templ = Templates::Find("Juror_" + id);
        EXPECT_TRUE(templ) << "no template for " << id;
        return bench->SpawnJuror(templ);
    }
    std::vector<JurorInteractable*> SpawnAll(std::initializer_list<const char*> ids) {
        std::vector<JurorInteractable*> out;
        for (const char* id : ids) out.push_back(Spawn(id));
        return out;
    }

    // Runs the juror's turn as the trial does and waits for its end.
    void RunTurn(JurorInteractable* juror) {
        SequenceHandle turn = juror->StartSequence(juror->VoteSequence());
        while (turn.Running()) Frame();
    }
    // Seconds of game time until the sequence has ended.
    double TimeToFinish(Component* host, Sequence sequence) {
        double start = Time::GameTime();
        SequenceHandle handle = host->StartSequence(std::move(sequence));
        while (handle.Running()) Frame();
        return Time::GameTime() - start;
    }

    // A drag as the player makes it: press on the juror and move it. One
    // more frame lets the bench see where it is, whichever of the two
    // updated first in the frame of the move.
    void DragJuror(JurorInteractable* juror, Vec2 to) {
        Vec2 grab = Grip(juror);
        MoveTo(grab);
        PressAt(grab);
        MoveTo(to);
        Frame();
    }
    static Vec2 Grip(JurorInteractable* juror) { return At(juror) + Vec2{0, 0.8f}; }

    std::vector<std::string> BenchIds() const {
        std::vector<std::string> ids;
        for (auto& juror : bench->Jurors())
            if (juror) ids.push_back(juror->Data().id);
        return ids;
    }
    static std::vector<float> LocalXs(const std::vector<JurorInteractable*>& jurors) {
        std::vector<float> xs;
        for (auto* juror : jurors) xs.push_back(juror->transform().LocalPosition().x);
        return xs;
    }
    std::vector<std::string> Events(std::string_view kind) const {
        std::vector<std::string> lines;
        for (auto& [k, line] : events)
            if (k == kind) lines.push_back(line);
        return lines;
    }
    int CountEvents(std::string_view kind, std::string_view containing) const {
        int n = 0;
        for (auto& line : Events(kind)) n += line.find(containing) != std::string::npos;
        return n;
    }
    static std::vector<Disposition> Outcomes(const JurorInteractable* juror) {
        std::vector<Disposition> out;
        for (auto& vote : juror->votes) out.push_back(vote ? vote->Outcome() : Disposition::None);
        return out;
    }

    BenchArea* bench = nullptr;
    CashManager* cash = nullptr;
    TextRenderer* cashText = nullptr;
    SellArea* sellArea = nullptr;
    TextRenderer* sellHint = nullptr;
    std::vector<std::pair<std::string, std::string>> events;
};

inline std::ostream& operator<<(std::ostream& out, Disposition d) { return out << EnumName(d); }
