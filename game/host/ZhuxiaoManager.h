/*
 * Gives the ask, answer and open steps of PublisherButtonManager their own names. SetZhuxiao asks
 * and setZhuxiao takes the answer, so the case of the first letter alone tells them apart.
 */
#pragma once
// The start screen's account deletion button.
#include <string_view>
#include "game/host/PublisherButtonManager.h"

class ZhuxiaoManager : public PublisherButtonManager {
public:
    COMPONENT_TYPE(ZhuxiaoManager)

    ZhuxiaoManager() : PublisherButtonManager({"SetZhuxiao", "setZhuxiao", "Zhuxiao", "注销账号检测器已就绪"}) {}

    void SetZhuxiao(std::string_view ZhuxiaoManagerName, std::string_view SetMethod, std::string_view testValue) {
        Ask(ZhuxiaoManagerName, SetMethod, testValue);
    }
    void Zhuxiao() { Open(); }
    // The host's answer.
    void setZhuxiao(std::string_view value) { Answer(value); }
};
