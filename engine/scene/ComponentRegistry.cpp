/*
 * Maps type names to factories, filled by static initialisers before content asks for a component
 * by name.
 */
#include "engine/scene/ComponentRegistry.h"
#include <map>
#include "engine/scene/Component.h"

namespace {
// A local static is built on first use, so registrations from other source files work in whatever
// order they run.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

// A repeated name replaces the earlier factory. The constant result lets REGISTER_COMPONENT
// initialise a static with the call.
bool ComponentRegistry::Add(std::string_view name, Factory factory) {
    Factories()[std::string(name)] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Factories().find(name) != Factories().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, f] : Factories()) names.push_back(name);
    return names;
}
