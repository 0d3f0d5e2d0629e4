/*
 * Supplies the more games button's four host names to PublisherButtonManager, which does the
 * asking, opening and answering; the methods here only forward to it under their own names.
 */
#pragma once
// The start screen's more games button.
#include <string_view>
#include "game/host/PublisherButtonManager.h"

class MoreGameManager : public PublisherButtonManager {
public:
    COMPONENT_TYPE(MoreGameManager)

    MoreGameManager() : PublisherButtonManager({"SetMoreGame", "setMoreGame", "MoreGame", "更多精彩检测器已就绪"}) {}

    void SetMoreGame(std::string_view MoreGameManagerName, std::string_view SetMethod, std::string_view testValue) {
        Ask(MoreGameManagerName, SetMethod, testValue);
    }
    void MoreGame() { Open(); }
    // The host's answer.
    void setMoreGame(std::string_view value) { Answer(value); }
};
