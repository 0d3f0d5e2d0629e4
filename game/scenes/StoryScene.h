#pragma once
// A story scene: after 2 s it shows its lines one at a time, each until the
// pointer button is held; a line that is exactly "[stop]" fades the music
// instead of showing. Then it fades out into "Main", or, when final, keeps
// its closing line on screen until any key or button (or 12 s pass) and
// fades out into "Title".
#include <string>
#include <vector>
#include "engine/sequence/Sequence.h"
#include "engine/text/TextRenderer.h"
#include "game/core/ManagedBehaviour.h"

class AudioSource;

class StoryScene : public ManagedBehaviour {
public:
    COMPONENT_TYPE(StoryScene)

    static constexpr const char* STOP_MUSIC_LINE = "[stop]";

    bool final = false;  // the last story: no music, back to the title
    Ref<TextRenderer> text;
    std::vector<std::string> lines;

    void Start() override;
    Sequence StorySequence();
    void Reflect(Reflector& r) override;

private:
    Sequence ShowLine(std::string line);
    // The story's music, once a piece the last scene left playing (the intro's theme) has ended.
    Sequence MusicSequence();
    void ShowClosingLine(std::string line);

    Ref<AudioSource> music;
    bool stoppedMusic = false;
    void SetTextShown(bool shown);
};
