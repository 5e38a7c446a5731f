// The engine system that owns the simulation: enabled colliders and bodies (registered by their OnEnable, dropped by
// their OnDisable), the fixed step (bodies, contacts, then trigger enter/exit) and the queries. Iteration follows
// creation order throughout, and the step allocates nothing once its buffers have grown to the scene's size.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

enum class QueryTriggerInteraction : std::uint8_t
{
    UseGlobal, // the world's QueriesHitTriggers
    Ignore,
    Collide,
};

class PhysicsWorld final : public EngineSystem
{
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;

    // One simulation step of dt seconds (the engine calls it with the fixed delta time).
    void Step(float dt);

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 g) { _gravity = g; }
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // Symmetric. Out-of-range layers are refused with an error line.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                      QueryTriggerInteraction triggers) const;
    // Sorted by distance (creation order among equals); out is cleared first.
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) const;
    // Colliders overlapping the shape, in creation order; out is cleared first. The pointers are valid until the
    // next change to the scene.
    void Overlap(const Shape& shape, LayerMask mask, QueryTriggerInteraction triggers,
                 std::vector<Collider*>& out) const;
    bool CheckOverlap(const Shape& shape, LayerMask mask, QueryTriggerInteraction triggers) const;

    // Solid colliders whose bounds meet region and whose layer collides with layer, leaving out those on exclude
    // and below it. For character moves.
    void GatherSolids(const Bounds& region, int layer, const GameObject& exclude,
                      std::vector<const Collider*>& out) const;

    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t BodyCount() const { return _bodies.size(); }
    // Trigger pairs currently overlapping.
    std::size_t TriggerPairCount() const { return _pairs.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    enum class Kind : std::uint8_t
    {
        Static,
        Kinematic,
        Dynamic,
        Character
    };
    struct Proxy
    {
        Bounds bounds; // for dynamic bodies: grown by this step's predicted motion
        Collider* collider;
        Rigidbody* body; // null for static colliders and character controllers
        std::uint64_t sequence;
        std::uint32_t layerBit;
        std::uint8_t layer;
        Kind kind;
        bool trigger;
        bool moved;
    };
    struct Candidate
    {
        std::uint32_t a, b; // proxy indices, a created first
    };
    struct ContactConstraint
    {
        Rigidbody* a;          // dynamic
        Rigidbody* b;          // dynamic, or null
        Vector3 otherVelocity; // of a kinematic or character b
        Vector3 normal;        // moves a away from b
        float separation;
        float inverseMassA, inverseMassB;
        float normalMass;
        float normalImpulse;
        float pseudoImpulse;
        Vector3 tangentImpulse;
    };
    struct TriggerPair
    {
        std::uint64_t first, second; // creation indices, first < second
        Ref<Collider> a, b;
        bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
    };
    struct TriggerEvent
    {
        Ref<Collider> a, b;
        bool enter;
    };

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    // A registered collider turned trigger or solid: it changes list.
    void ChangeTrigger(Collider& c, bool trigger);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void DropPairsOf(std::uint64_t sequence);
    static Rigidbody* FindBody(const Collider& c);
    void RefreshLink(Collider& c) const;
    bool AcceptsQuery(const Collider& c, LayerMask mask, QueryTriggerInteraction triggers) const;
    bool QueriesSkipTriggers(QueryTriggerInteraction triggers) const;
    void RefreshLayers() const;

    void PrepareBodies(float dt);
    void BuildProxies(float dt);
    void SortAndSweep();
    template <class Before> void CarryOrderOver(const Before& before);
    template <class Before> static void InsertionSort(std::vector<std::uint32_t>& order, const Before& before);
    void SolveContacts(float dt);
    void IntegrateBodies(float dt);
    void FindTriggerPairs();
    void DeliverTriggerEvents();
    void DeliverSide(const Ref<Collider>& self, const Ref<Collider>& other, bool enter);
    Kind KindOf(const Collider& c) const;
    static int LayerIndex(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount ? layer : 0; }

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
    std::uint32_t _collisionMask[LayerMask::kLayerCount];

    template <class T> struct Entry
    {
        std::uint64_t sequence;
        Ref<T> ref;
        // Colliders: the object's layer (LayerIndex), current while _layerChanges equals GameObject::LayerChanges().
        // Queries test masks on it before they reach the object.
        mutable std::uint8_t layer = 0;
    };
    // Registered (enabled, active) colliders and bodies, sorted by creation index.
    std::vector<Entry<Collider>> _colliders;
    // The solid ones among them, in the same order: character moves and queries that leave triggers out read only
    // these, and most colliders of a run (projectiles, hit volumes, gates) are triggers.
    std::vector<Entry<Collider>> _solids;
    mutable std::uint64_t _layerChanges = ~0ull;
    std::vector<Entry<Rigidbody>> _bodies;
    std::uint32_t _membershipVersion = 0;
    mutable std::uint32_t _bodyLinkVersion = 1;

    // Step buffers, kept between steps.
    std::vector<Proxy> _proxies;
    std::vector<std::uint32_t> _order; // proxies sorted by bounds.min.z
    std::uint32_t _orderVersion = ~0u;
    std::vector<std::uint64_t> _orderSequences; // creation index of each proxy of the step that made _order
    static constexpr std::uint32_t kNoProxy = ~0u;
    // Contacts are tracked this far before the shapes touch, so resting bodies keep theirs from step to step.
    static constexpr float ContactOffset = 0.01f;
    std::vector<std::uint32_t> _remap, _survivors, _newcomers;
    std::vector<std::uint8_t> _placed;
    std::vector<Candidate> _contactCandidates;
    std::vector<Candidate> _triggerCandidates;
    std::vector<ContactConstraint> _contacts;
    std::vector<Bounds> _wakeRegions;
    std::vector<TriggerPair> _pairs;
    std::vector<TriggerPair> _nextPairs;
    std::vector<TriggerEvent> _events;
    std::vector<Ref<Behaviour>> _targets;
    bool _delivering = false;
};

} // namespace engine
