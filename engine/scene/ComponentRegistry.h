#pragma once
// Component types by name, for content files. Each component's .cpp says
// REGISTER_COMPONENT(Type); the OBJECT-library build keeps every one linked.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Add(std::string_view name, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

#define REGISTER_COMPONENT(T)                           \
    [[maybe_unused]] static const bool registered_##T = \
        ComponentRegistry::Add(#T, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); })
