/*
 * Passes advertisement requests to the host by method name and counts fixed steps down to the
 * periodic one. Scene buttons come in through OnMessage, and the host's reply to a video request
 * comes in through OnHostAnswer, which runs the stored action. No request reports a result, so
 * callers go on whether or not a host is installed.
 */
#include "game/host/AD.h"
#include <ctime>
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/host/HostBridge.h"

REGISTER_COMPONENT(AD);

void AD::Reflect(Reflector& r) {
    r.Field("Second", Second);
    r.Field("isPlaying", isPlaying);
    r.Field("time", time);
}

void AD::Start() { World::DontDestroyOnLoad(&gameObject()); }

void AD::FixedUpdate() {
    // While isPlaying is false the countdown stands still and later resumes from the time left.
    if (isPlaying) Show30YSAD();
}

void AD::StartAD() {
    Log::Detail("startAD");
    HostBridge::Call("ShowStartAD");
}

void AD::ButtonClickAD() {
    Log::Detail("ButtonClickAD");
    HostBridge::Call("ShowButtonClickAD");
}

void AD::WinLoseAD() {
    Log::Detail("WinLoseAD");
    HostBridge::Call("ShowWinLoseAD");
}

void AD::PauseAD() {
    Log::Detail("PauseAD");
    HostBridge::Call("ShowPauseAD");
}

void AD::Show30YSAD() {
    time -= Time::FixedDeltaTime();
    if (time > 0) return;
    Log::Detail("30AD");
    // The overshoot is dropped: with 0.01 left and a step of 0.02, time reaches -0.01 and restarts
    // at 20, not 19.99.
    time = AD_INTERVAL;
    HostBridge::Call("Show30AD");
}

void AD::VideoAD(Action action) {
    // Stored before the host is called, so an answer given during the call already finds this
    // action. It replaces one still waiting.
    CallBackAction = std::move(action);
    Log::Detail("VideoAD");
    HostBridge::Call("ShowVideoAD");
}

void AD::CallBack() {
    // Kept after the call: a second answer runs it again.
    if (CallBackAction) CallBackAction();
}

bool AD::IsWeekend() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_wday counts from Sunday as 0 to Saturday as 6.
    return local.tm_wday == 0 || local.tm_wday == 6;
}

bool AD::OnMessage(std::string_view method) {
    if (method == "StartAD")
        StartAD();
    else if (method == "ButtonClickAD")
        ButtonClickAD();
    else if (method == "WinLoseAD")
        WinLoseAD();
    else if (method == "PauseAD")
        PauseAD();
    else
        return false;
    return true;
}

bool AD::OnHostAnswer(std::string_view method, std::string_view value) {
    if (method != "CallBack") return false;
    CallBack();
    return true;
}
