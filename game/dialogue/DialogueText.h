#pragma once
// Types a coded message (see DialogueParser) letter by letter. The visible
// text is laid out once in the template UI text to learn where each letter
// goes; one small UI text per letter then takes its place, and typing
// reveals them in order, obeying wait and speed codes and telling listeners
// about emotions, shakes, animations, a forced end, each displayed
// character and the completed line.
//
// Letters take the colour of the typing (colour codes) as they are revealed,
// keep the layout's line, so messages of several lines stay readable, and
// stay hidden until typed, even behind a wait that opens the message.
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/sequence/Sequence.h"
#include "engine/text/UIText.h"
#include "game/core/ManagedBehaviour.h"
#include "game/dialogue/Emotion.h"

class DialogueText : public ManagedBehaviour {
public:
    COMPONENT_TYPE(DialogueText)

    // Hundredths of a second per character.
    static constexpr float DEFAULT_FREQUENCY = 7.5f;
    static constexpr float MIN_CHARACTER_DELAY = 0.01f;
    static constexpr float MAX_CHARACTER_DELAY = 0.2f;

    Ref<UIText> uiText;  // the template: font settings, layer and parent of the letters
    std::vector<Ref<UIText>> spawnedLetters;
    float characterFrequency = DEFAULT_FREQUENCY;
    Color currentColor = Color::Black();
    bool skipToEnd = false;
    Color defaultColor = Color::Black();

    Event<float> Shake;
    Event<std::string> Animation;
    Event<> CompletedLine;
    Event<> ForceEndLine;
    Event<Emotion> EmotionChange;
    // The whole coded message and the byte position of the character in it.
    Event<std::string, int> DisplayCharacter;

    bool PlayingMessage() const { return playingMessage; }
    bool EndOfVisibleCharacters() const { return endOfVisibleCharacters; }
    float VoicePitchAdjust() const { return voicePitchAdjust; }
    // The template exists and is active in the hierarchy.
    bool Active() const;

    void PlayMessage(const std::string& message);
    void ResetToDefaults();
    // Stops typing (and the code being consumed) and hides every letter.
    void Clear();
    void SkipToEnd() { skipToEnd = true; }
    void HideAllLetters();

    void InstantiateLetters(const std::string& unformattedMessage);
    UIText* SpawnLetter(char32_t c, Vec3 position);
    // Letter i shows exactly when i <= index; -1 hides all.
    void RevealLettersUpToIndex(int index);
    Sequence PlayMessageSequence(std::string message);
    Sequence ConsumeCode(std::string code);

    // The typing delay of the current speed, in seconds.
    float CharacterDelay() const;

    void ManagedInitialize() override;
    void Reflect(Reflector& r) override;

private:
    void DestroyLetters();

    bool playingMessage = false;
    bool endOfVisibleCharacters = false;
    float voicePitchAdjust = 0;
};
