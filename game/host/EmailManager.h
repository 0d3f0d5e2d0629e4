#pragma once
// The start screen's support address line. On each enabling it asks the
// host for the address (the host answers setEmail with the part before the
// "@"); "-1" hides the line. The address never reaches the trace or the log.
#include <string_view>
#include "engine/assets/StringTable.h"
#include "game/host/PublisherManager.h"

class UIText;

class EmailManager : public PublisherManager {
public:
    COMPONENT_TYPE(EmailManager)

    static constexpr std::string_view EMAIL_DOMAIN = "@peishenxi.example";
    // The line's label, "host.emailPrefix" in strings.toml.
    static const TextKey EMAIL_PREFIX;

    Ref<UIText> EmailNum;

    void SetEmail(std::string_view EmailManagerName, std::string_view SetMethod, std::string_view testValue);
    // The host's answer.
    void setEmail(std::string_view value);
    // The editor's reset: logs the readiness line and finds EmailNum among the children.
    void Reset();

    void OnEnable() override;
    bool OnHostAnswer(std::string_view method, std::string_view value) override;
    void Reflect(Reflector& r) override;

    // The characters a mailbox name may hold here; anything else (markup, say) is refused.
    static bool IsMailboxName(std::string_view value);
};
