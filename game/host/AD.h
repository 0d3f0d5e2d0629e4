#pragma once
// Advertisements shown by the host. Kept across scene loads; while isPlaying
// it asks for an advertisement every 20 seconds of fixed steps. The host
// answers a video advertisement with "CallBack".
#include <string_view>
#include "engine/base/Event.h"
#include "game/host/HostAnswerReceiver.h"
#include "game/host/Singleton_s.h"

class AD : public Singleton_s<AD>, public HostAnswerReceiver {
public:
    COMPONENT_TYPE(AD)

    static constexpr float AD_INTERVAL = 20;

    bool Second = false;  // set by scenes; nothing reads it
    bool isPlaying = false;
    float time = AD_INTERVAL;  // seconds left until the next periodic advertisement
    Action CallBackAction;

    void StartAD();
    void ButtonClickAD();
    void WinLoseAD();
    void PauseAD();
    // The periodic advertisement's countdown, one fixed step of it.
    void Show30YSAD();
    void VideoAD(Action action);
    // The host's answer to a video advertisement.
    void CallBack();
    // The device's local date is a Saturday or a Sunday.
    static bool IsWeekend();

    void Start() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;
    // Scene buttons bind StartAD, ButtonClickAD, WinLoseAD and PauseAD by name.
    bool OnMessage(std::string_view method) override;
    bool OnHostAnswer(std::string_view method, std::string_view value) override;
};
