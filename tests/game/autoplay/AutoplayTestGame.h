/*
 * Gives the players' tests loaded game content and converts between juror ids and roster types, so
 * that a test can write a bench as plain strings and compare results the same way.
 */
#pragma once
// Juror types by id from the built-in roster, for the players' tests.
#include <string>
#include <vector>
#include "game/jury/JurorRosterModule.h"
#include "support/TestGame.h"

class AutoplayTestGame : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        LoadContent();
    }
    static const JurorData* Type(const std::string& id) {
        const JurorData* type = JurorRosterModule::FindType(id);
        // A failed expectation does not stop the test, so an unknown id still returns null to the
        // caller.
        EXPECT_NE(type, nullptr) << "no juror type " << id;
        return type;
    }
    static std::vector<const JurorData*> Types(const std::vector<std::string>& ids) {
        std::vector<const JurorData*> types;
        for (const std::string& id : ids) types.push_back(Type(id));
        return types;
    }
    static std::vector<std::string> Ids(const std::vector<const JurorData*>& types) {
        std::vector<std::string> ids;
        for (const JurorData* type : types) ids.push_back(type->id);
        return ids;
    }
};
