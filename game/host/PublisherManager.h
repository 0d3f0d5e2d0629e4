#pragma once
// What the four publisher managers of the start screen share: they ask the
// host about their line or button each time they are enabled, passing their
// object's name and their answer method, and hide their object when the
// host answers "-1".
#include <string>
#include <string_view>
#include "engine/scene/Component.h"
#include "game/host/HostAnswerReceiver.h"

class PublisherManager : public Component, public HostAnswerReceiver {
public:
    // Sent to the host until a scene sets another value.
    std::string TestValue = "-1";

    // The host method without arguments, or with (object name, answer method, value).
    void ShowAD(std::string_view ADName);
    void ShowAD(std::string_view ADName, std::string_view objectName, std::string_view answerMethod,
                std::string_view value);

    void Reflect(Reflector& r) override;

protected:
    // True (and the object hidden) when the host asks to hide it.
    bool HideIfAsked(std::string_view value);
};
