/*
 * Asks the host for a mailbox name whenever the object is enabled and writes the answer into the
 * text line. The request carries the object's name and "setEmail"; HostBridge::SendAnswer finds
 * the object by that name, and OnHostAnswer passes the value to setEmail. A value that is not a
 * plain mailbox name hides the object instead of being shown.
 */
#include "game/host/EmailManager.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/text/UIText.h"
#include "game/host/UIButton.h"

REGISTER_COMPONENT(EmailManager);

const TextKey EmailManager::EMAIL_PREFIX{"host.emailPrefix"};

namespace {
constexpr size_t MAX_MAILBOX_LENGTH = 64;
}

void EmailManager::Reflect(Reflector& r) {
    PublisherManager::Reflect(r);
    r.Field("EmailNum", EmailNum);
}

void EmailManager::OnEnable() {
    SetEmail(gameObject().Name(), "setEmail", TestValue);
    // The line is text, not a button.
    if (auto* button = GetComponent<UIButton>()) button->SetEnabled(false);
}

void EmailManager::SetEmail(std::string_view EmailManagerName, std::string_view SetMethod, std::string_view testValue) {
    ShowAD("SetEmail", EmailManagerName, SetMethod, testValue);
}

void EmailManager::setEmail(std::string_view value) {
    // Must come before the name check: '-' and '1' are both allowed characters, so "-1" would pass
    // it and be shown as an address.
    if (HideIfAsked(value)) return;
    if (!IsMailboxName(value)) {
        Log::Detail("support address refused: not a mailbox name");
        // SendAnswer skips inactive objects, so another answer can arrive only after the object is
        // enabled again, which also asks anew.
        gameObject().SetActive(false);
        return;
    }
    if (!EmailNum) return;
    // Set the field, not SetText: SetText would write the address to the trace.
    EmailNum->text = EMAIL_PREFIX.Get() + std::string(value) + std::string(EMAIL_DOMAIN);
}

void EmailManager::Reset() {
    Log::Detail("邮箱检测器已就绪");
    if (!EmailNum) EmailNum = Ref<UIText>(gameObject().GetComponentInChildren<UIText>(true));
}

bool EmailManager::OnHostAnswer(std::string_view method, std::string_view value) {
    if (method != "setEmail") return false;
    setEmail(value);
    return true;
}

bool EmailManager::IsMailboxName(std::string_view value) {
    // 64 characters pass, 65 are refused.
    if (value.empty() || value.size() > MAX_MAILBOX_LENGTH) return false;
    for (char c : value) {
        // '@' is not in the set, so a full address is refused; setEmail adds the domain itself.
        // Bytes of non-ASCII letters fall outside the ranges too.
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-' || c == '+';
        if (!allowed) return false;
    }
    return true;
}
