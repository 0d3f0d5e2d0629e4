/*
 * Types a coded message glyph by glyph. PlayMessage resets the typing state and starts
 * PlayMessageSequence, which strips the codes, lays the plain text out to spawn one object per
 * letter, hides them and then walks the raw message. Codes met on the way go to ConsumeCode, whose
 * changes to speed and colour the typing loop reads from shared fields. Setting skipToEnd ends the
 * timed waits but still runs the remaining codes and events.
 */
#include "game/dialogue/DialogueText.h"
#include <cmath>
#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/base/Utf8.h"
#include "engine/time/Time.h"
#include "game/core/CustomUI.h"
#include "game/dialogue/DialogueParser.h"

REGISTER_COMPONENT(DialogueText);

namespace {
// Float steps of a frame rarely sum to a wait exactly; do not slip a frame for it.
constexpr float WAIT_TOLERANCE = 1e-4f;

// substr clamps to the length of the text, so a code shorter than the prefix compares unequal
// instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Hundredths, ties to the even neighbour (the default rounding mode).
float RoundToHundredth(float v) { return std::nearbyint(v * 100.f) / 100.f; }

// The byte length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest threshold down, since a longer lead also passes the lower tests:
    // 0xE4 fails 0xF0, passes 0xE0 and gives 3. A stray continuation byte such as 0x80 falls
    // through to 1, so the walk still advances.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void DialogueText::Reflect(Reflector& r) {
    r.Field("uiText", uiText);
    r.Field("characterFrequency", characterFrequency, NON_NEGATIVE);
    r.Field("defaultColor", defaultColor);
}

void DialogueText::ManagedInitialize() { currentColor = defaultColor; }

bool DialogueText::Active() const { return uiText && uiText->gameObject().ActiveInHierarchy(); }

void DialogueText::PlayMessage(const std::string& message) {
    ResetToDefaults();
    if (Active()) StartSequence(PlayMessageSequence(message));
}

// Speed, colour and pitch codes last for one message because they are undone here. Clearing
// skipToEnd keeps a skip of the last message from rushing the next.
void DialogueText::ResetToDefaults() {
    voicePitchAdjust = 0;
    characterFrequency = DEFAULT_FREQUENCY;
    currentColor = defaultColor;
    skipToEnd = false;
    EmotionChange.Raise(Emotion::Neutral);
}

// A stopped sequence doesn't reach its own last lines, so playingMessage is cleared by hand, and
// CompletedLine is not raised.
void DialogueText::Clear() {
    StopAllSequences();
    playingMessage = false;
    HideAllLetters();
}

void DialogueText::HideAllLetters() { RevealLettersUpToIndex(-1); }

void DialogueText::DestroyLetters() {
    for (const Ref<UIText>& letter : spawnedLetters)
        if (letter) World::Destroy(&letter->gameObject());
    spawnedLetters.clear();
}

void DialogueText::InstantiateLetters(const std::string& unformattedMessage) {
    DestroyLetters();
    if (!uiText) return;
    uiText->SetText(unformattedMessage);
    // The positions are read straight after this, so the layout has to match the new text by now.
    uiText->ForceLayout();
    for (const auto& [position, character] : CustomUI::GetTextLetterPositions(*uiText))
        spawnedLetters.emplace_back(SpawnLetter(character, position));
    // The template is emptied so the text does not show a second time behind its letters.
    uiText->SetText("");
}

UIText* DialogueText::SpawnLetter(char32_t c, Vec3 position) {
    std::string glyph = Utf8::Encode(c);
    GameObject* letterObject = World::CreateObject(glyph, uiText->transform().Parent());
    // With x at 1.237 the letter is placed at 1.24; z keeps its exact value.
    letterObject->transform().SetPosition({RoundToHundredth(position.x), RoundToHundredth(position.y), position.z});
    letterObject->transform().SetLocalScale({1, 1, 1});
    letterObject->SetLayer(uiText->gameObject().Layer());
    auto* letter = letterObject->AddComponent<UIText>();
    // The field, not SetText: one trace line per letter would bury the message's own.
    letter->text = glyph;
    letter->fontSize = uiText->fontSize;
    letter->lineSpacing = uiText->lineSpacing;
    // Centred, whatever the template uses, so the glyph sits around the position it was given.
    letter->alignment = TextAlignment::Center;
    letter->verticalAlignment = VerticalAlignment::Middle;
    letter->color = defaultColor;
    letter->sortingLayerName = uiText->sortingLayerName;
    letter->sortingOrder = uiText->sortingOrder;
    return letter;
}

void DialogueText::RevealLettersUpToIndex(int index) {
    // Compared as int: against a size_t, an index of -1 would turn into a huge number and show all
    // letters instead of none.
    for (size_t i = 0; i < spawnedLetters.size(); ++i)
        if (UIText* letter = spawnedLetters[i].Get()) letter->gameObject().SetActive(int(i) <= index);
}

float DialogueText::CharacterDelay() const {
    // The default 7.5 gives 0.075 s; 0.5 would give 0.005 and is raised to 0.01, and 30 would give
    // 0.3 and is cut to 0.2.
    return Clamp(characterFrequency * 0.01f, MIN_CHARACTER_DELAY, MAX_CHARACTER_DELAY);
}

// Takes the message by value because the typing goes on for many frames after the caller's string
// may be gone.
Sequence DialogueText::PlayMessageSequence(std::string message) {
    playingMessage = true;
    endOfVisibleCharacters = false;
    const std::string unformatted = DialogueParser::GetUnformattedMessage(message, "[", "]");
    std::string shown;
    InstantiateLetters(unformatted);
    // Nothing shows before its turn, even behind a wait that opens the message.
    HideAllLetters();
    // i counts bytes of the coded message, k the spawned letters. They advance separately, and k
    // must match the order of the layout's positions or the wrong letters appear.
    size_t i = 0;
    int k = 0;
    // Paints one letter as it appears, so a colour code leaves those already shown alone. The
    // bounds test covers a layout that gave fewer letters than are typed.
    auto reveal = [&](int letterIndex) {
        if (letterIndex < int(spawnedLetters.size()))
            if (UIText* letter = spawnedLetters[size_t(letterIndex)].Get()) letter->color = currentColor;
        RevealLettersUpToIndex(letterIndex);
    };
    while (i < message.size()) {
        std::string code = DialogueParser::GetDialogueCode(message, i);
        if (!code.empty()) {
            i += code.size();
            co_await ConsumeCode(code);
            // A code holding "-" leaves a "-" in the visible text: type it here, so
            // the letters that follow stay in step.
            if (code.find('-') != std::string::npos) {
                reveal(k++);
                shown += '-';
                if (shown == unformatted) endOfVisibleCharacters = true;
            }
            continue;
        }
        // A sequence cut off by the end of the message is shortened to the bytes left, so i stops
        // exactly at the end.
        size_t length = std::min(SequenceLength(static_cast<unsigned char>(message[i])), message.size() - i);
        // A space raises no event and uses up no letter, but takes a delay like any other
        // character.
        if (message[i] != ' ') {
            DisplayCharacter.Raise(message, int(i));
            reveal(k++);
        }
        shown.append(message, i, length);
        i += length;
        // Set as soon as the plain text is complete, which can be well before playingMessage
        // falls: in "Hi[w:1]" the last delay and the one-second wait still follow.
        if (shown == unformatted) endOfVisibleCharacters = true;
        // Waited here rather than in a nested sequence, which would end a frame late.
        const float delay = CharacterDelay();
        // At 0.025 s a frame, three steps make about 0.075; the tolerance avoids a fourth when the
        // sum lands a hair short. A skip ends the loop at its next test.
        for (float timer = 0; !skipToEnd && timer + WAIT_TOLERANCE < delay;) {
            timer += Time::DeltaTime();
            co_await EndOfFrame();
        }
    }
    // Raised before the flag falls, so a listener that asks PlayingMessage() here still gets true.
    CompletedLine.Raise();
    playingMessage = false;
}

Sequence DialogueText::ConsumeCode(std::string code) {
    // Must come before the "[e" test, which "[end" would also pass and be read as an emotion.
    if (StartsWith(code, "[end")) {
        ForceEndLine.Raise();
    } else if (StartsWith(code, "[e")) {
        std::string name = DialogueParser::GetStringValue(code, "e");
        // An unknown name is logged and leaves the mood as it was.
        if (auto emotion = EmotionFromName(name))
            EmotionChange.Raise(*emotion);
        else
            Log::Debug("dialogue: no emotion named \"" + name + "\"");
    } else if (StartsWith(code, "[w")) {
        const float wait = DialogueParser::GetFloatValue(code, "w");
        for (float timer = 0; !skipToEnd && timer + WAIT_TOLERANCE < wait;) {
            timer += Time::DeltaTime();
            co_await EndOfFrame();
        }
    } else if (StartsWith(code, "[t")) {
        float frequency = DialogueParser::GetFloatValue(code, "t");
        // Zero means back to the default speed; without this case CharacterDelay would clamp it to
        // the fastest one.
        characterFrequency = frequency == 0 ? DEFAULT_FREQUENCY : frequency;
    } else if (StartsWith(code, "[c")) {
        currentColor = DialogueParser::GetColorFromCode(code, defaultColor);
    } else if (StartsWith(code, "[shake:")) {
        Shake.Raise(DialogueParser::GetFloatValue(code, "shake"));
    } else if (StartsWith(code, "[anim:")) {
        Animation.Raise(DialogueParser::GetStringValue(code, "anim"));
    } else if (StartsWith(code, "[p")) {
        voicePitchAdjust = DialogueParser::GetFloatValue(code, "p");
    }
}
