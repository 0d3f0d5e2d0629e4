/*
 * Carries the publisher managers' requests to HostBridge and handles the answer they have in
 * common, the one that hides the object.
 */
#include "game/host/PublisherManager.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/host/HostBridge.h"

void PublisherManager::Reflect(Reflector& r) { r.Field("TestValue", TestValue); }

void PublisherManager::ShowAD(std::string_view ADName) { HostBridge::Call(ADName); }

void PublisherManager::ShowAD(std::string_view ADName, std::string_view objectName, std::string_view answerMethod,
                              std::string_view value) {
    HostBridge::Call(ADName, objectName, answerMethod, value);
}

bool PublisherManager::HideIfAsked(std::string_view value) {
    // Only the exact text counts. True tells the caller that the answer is used up, so setEmail
    // stops there.
    if (value != "-1") return false;
    Log::Detail("隐藏" + gameObject().Name());
    gameObject().SetActive(false);
    return true;
}
