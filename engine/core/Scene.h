// The scene: owns the root objects, runs the per-phase callbacks in creation order, and carries out deferred
// destruction at the end of the frame (OnDisable, then OnDestroy, then freed). Objects built inside a BuildScope
// (every Instantiate is one) get Awake/OnEnable only when the outermost scope ends, so builders configure fields first.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class PrefabRegistry;
class Behaviour;
class Transform;

class Scene
{
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *_engine; }

    // A new active object under parent (null = root).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds the named template under parent; null (with an error line) when no such template exists.
    GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    // Deferred to the end of the frame (or, with a delay, the end of the first frame at least delay seconds of game
    // time later). Destroying twice is harmless.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    // At once; for shutdown and tests. Never call from inside the object's own callbacks.
    void DestroyImmediate(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    // By name among active objects; "a/b" walks from a root named a.
    GameObject* Find(std::string_view nameOrPath) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& root : _roots)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& root : _roots)
            root->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Awake/OnEnable of objects built while a scope is open wait until the outermost scope closes.
    class BuildScope
    {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& _scene;
    };
    bool IsBuilding() const { return _buildDepth > 0; }

    // Frame phases, called by the engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroys();
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Destroys everything at once (OnDisable, OnDestroy); the scene stays usable.
    void Clear();

    std::size_t BehaviourCount(int phase) const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    enum Phase
    {
        kUpdate = 0,
        kFixed = 1,
        kLate = 2
    };

    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void QueueStart(Behaviour& b);
    void QueueAwake(GameObject& object);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void AwakenIfNeeded(GameObject& object);
    template <int P, class Call> void RunPhase(Call call);
    void CompactPhase(int phase);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void TearDown(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);

    Engine* _engine;
    std::vector<std::unique_ptr<GameObject>> _roots;

    std::vector<Behaviour*> _phaseLists[3];
    std::uint32_t _phaseHoles[3] = {0, 0, 0};
    int _phaseDepth[3] = {0, 0, 0};
    std::vector<Behaviour*> _startQueue;
    std::vector<ObjectHandle> _awakeQueue;
    int _buildDepth = 0;

    struct PendingDestroy
    {
        ObjectHandle handle;
        double dueTime;
    };
    std::vector<ObjectHandle> _destroyQueue;
    std::vector<ObjectHandle> _destroyScratch;
    std::vector<PendingDestroy> _delayedDestroys;
    std::vector<ObjectHandle> _componentDestroyQueue;
};

} // namespace engine
