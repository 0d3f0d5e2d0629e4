/*
 * Supplies the privacy policy button's four host names to PublisherButtonManager, which does the
 * asking, opening and answering; the methods here only forward to it under their own names.
 */
#pragma once
// The start screen's privacy policy button.
#include <string_view>
#include "game/host/PublisherButtonManager.h"

class PolicyManager : public PublisherButtonManager {
public:
    COMPONENT_TYPE(PolicyManager)

    PolicyManager() : PublisherButtonManager({"SetPolicy", "setPolicy", "Policy", "隐私政策检测器已就绪"}) {}

    void SetPolicy(std::string_view PolicyManagerName, std::string_view SetMethod, std::string_view testValue) {
        Ask(PolicyManagerName, SetMethod, testValue);
    }
    void Policy() { Open(); }
    // The host's answer.
    void setPolicy(std::string_view value) { Answer(value); }
};
