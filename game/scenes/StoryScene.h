#pragma once
// A story scene: after 2 s it shows its lines one at a time, each until the
// pointer button is held or Space or Return (a pad's south button) goes
// down; a line that is exactly "[stop]" fades the music instead of
// showing. Then it fades out into "Main", or, when final, keeps its closing
// line on screen until any key or button (or 12 s pass) and fades out into
// "Title". A story the player has been through before offers a skip
// button, in the view's top-left corner, that goes straight to the end.
//
// Space and Return are the scene's own (KeyboardFocus::SetSceneAction): they
// turn the page until an arrow or Tab brings the focus out; from then on
// they press what the focus is on, and the pointer still turns the page.
#include <string>
#include <vector>
#include "engine/base/Math.h"
#include "engine/sequence/Sequence.h"
#include "engine/text/TextRenderer.h"
#include "game/core/ManagedBehaviour.h"

class AudioSource;
class Interactable;

class StoryScene : public ManagedBehaviour {
public:
    COMPONENT_TYPE(StoryScene)

    static constexpr const char* STOP_MUSIC_LINE = "[stop]";

    bool final = false;  // the last story: no music, back to the title
    Ref<TextRenderer> text;
    std::vector<std::string> lines;
    Ref<Interactable> skipButton;
    // From the view's top-left corner to the skip button's centre.
    Vec2 skipInset{0.9f, 0.45f};

    void Start() override;
    void ManagedLateUpdate() override;
    Sequence StorySequence();
    void Reflect(Reflector& r) override;
    // Ends the story now, as its last line would (the skip button's press).
    void Skip();

private:
    Sequence ShowLine(std::string line);
    // The story's music, once a piece the last scene left playing (the intro's theme) has ended.
    Sequence MusicSequence();
    void ShowClosingLine(std::string line);
    Sequence LeaveSequence();
    void PlaceSkipButton();

    Ref<AudioSource> music;
    bool stoppedMusic = false;
    bool leaving = false;
    void SetTextShown(bool shown);
};
