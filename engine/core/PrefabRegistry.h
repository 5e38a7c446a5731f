// Named templates ("prefabs"): builder functions that fill a fresh root object with components and children from
// the data they captured at registration. Instantiating never deep-clones a live object graph.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GameObject;

class PrefabRegistry
{
public:
    using Builder = std::function<void(GameObject& root)>;

    // Replaces an existing builder of the same name.
    void Register(std::string name, Builder builder);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const Builder* Find(std::string_view name) const;
    void Clear() { _builders.clear(); }
    std::size_t Count() const { return _builders.size(); }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Builder, Hash, std::equal_to<>> _builders;
};

} // namespace engine
