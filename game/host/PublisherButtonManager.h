#pragma once
// A publisher button (more games, privacy policy, account deletion): on each
// enabling it asks the host whether to show it; on the first one it also
// makes its object's UIButton open the host's screen. The host hides it by
// answering "-1"; any other answer leaves it as it is.
#include <string_view>
#include "game/host/PublisherManager.h"

class PublisherButtonManager : public PublisherManager {
public:
    struct HostNames {
        std::string_view setMethod;     // asks whether to show the button: "SetMoreGame"
        std::string_view answerMethod;  // the host's answer: "setMoreGame"
        std::string_view openMethod;    // opens the host's screen: "MoreGame"
        std::string_view readyLine;     // logged on Reset
    };

    bool FirstEnable = false;

    // Asks the host, naming this object and the answer method, with the value.
    void Ask(std::string_view managerName, std::string_view setMethod, std::string_view testValue);
    void Open();
    void Answer(std::string_view value);
    // The editor's reset: logs the readiness line.
    void Reset();

    void OnEnable() override;
    bool OnHostAnswer(std::string_view method, std::string_view value) override;
    void Reflect(Reflector& r) override;

protected:
    explicit PublisherButtonManager(HostNames names) : names(names) {}

private:
    HostNames names;
};
