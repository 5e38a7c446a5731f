/*
 * Keeps colliders and bodies in lists sorted by creation index and turns them, each step, into
 * contacts to solve and trigger events to deliver. The colliders become a flat array of proxies,
 * sorted and swept along z for candidate pairs; contact pairs go to SolveContacts, trigger pairs
 * are tested exactly once the bodies have moved. Comparing those with the previous step's pairs
 * yields exits and enters, whose callbacks run last. _membershipVersion tells the sort whether
 * last step's order still fits, and _bodyLinkVersion tells colliders to look for their body again.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace engine {

namespace {

// Binary search for the first entry whose sequence is not below the given one. That is also the
// insertion point, so a caller after an existing entry must check for the end and compare the
// sequence.
template <class Vec> auto FindEntry(Vec& list, std::uint64_t sequence)
{
    return std::lower_bound(list.begin(), list.end(), sequence,
                            [](const auto& e, std::uint64_t s) { return e.sequence < s; });
}
// Beyond this many pending wake regions (many removals without a step, as while paused) they merge into one.
constexpr std::size_t kMaxWakeRegions = 64;
} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
{
    // All bits set: every layer starts out colliding with every layer.
    for (auto& mask : _collisionMask)
        mask = ~0u;
    engine.AddToPhase(*this, FramePhase::FixedStep);
}

PhysicsWorld::~PhysicsWorld()
{
    // After an earlier shutdown the lists are already empty, so running it again does no harm.
    OnShutdown();
}

void PhysicsWorld::OnShutdown()
{
    // With the flag cleared, a later RemoveCollider or RemoveBody from a component that outlives
    // the world's lists returns at once.
    for (auto& e : _colliders)
        if (Collider* c = e.ref.Get()) c->_registered = false;
    for (auto& e : _bodies)
        if (Rigidbody* b = e.ref.Get()) b->_registered = false;
    _colliders.clear();
    _solids.clear();
    _bodies.clear();
    _pairs.clear();
    _nextPairs.clear();
    _events.clear();
    ++_membershipVersion;
}

void PhysicsWorld::RunPhase(FramePhase phase)
{
    if (phase == FramePhase::FixedStep) Step(Time::FixedDeltaTime());
}

// ---- Settings ---------------------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
        Log::Error("Physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                   ") needs layers in 0..31");
        return;
    }
    if (ignore) {
        // Both directions change together, because SortAndSweep tests only one of the two masks.
        // Ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
        _collisionMask[a] &= ~(1u << b);
        _collisionMask[b] &= ~(1u << a);
    } else {
        _collisionMask[a] |= 1u << b;
        _collisionMask[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const
{
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const
{
    // LayerIndex turns an out-of-range layer into 0, so asking about layer 40 gives the answer for
    // layer 0 and never reads past the array.
    return (_collisionMask[LayerIndex(a)] & LayerMask::Bit(LayerIndex(b))) != 0;
}

// ---- Registration -----------------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c)
{
    if (c._registered) return;
    c._registered = true;
    c._shapeDirty = true;
    // The world's counter starts at 1, so 0 makes the next RefreshLink search for the body.
    c._bodyLinkVersion = 0;
    // Without a previous position the first step gives the character zero velocity, rather than
    // one measured across the time it was disabled.
    if (c._isCharacter) static_cast<CharacterController&>(c)._hasStepPosition = false;
    const auto layer = std::uint8_t(LayerIndex(c.GetGameObject().Layer()));
    // Inserted by creation index, not appended: a collider enabled again returns to its old place,
    // which the merges and binary searches here depend on.
    _colliders.insert(FindEntry(_colliders, c._sequence), Entry<Collider>{c._sequence, Ref<Collider>(c), layer});
    if (!c._isTrigger)
        _solids.insert(FindEntry(_solids, c._sequence), Entry<Collider>{c._sequence, Ref<Collider>(c), layer});
    ++_membershipVersion;
}

void PhysicsWorld::ChangeTrigger(Collider& c, bool trigger)
{
    if (!c._registered) return;
    // The search result serves both cases: the entry to erase, or the place to insert. _colliders
    // is unchanged, so the proxy indices hold and _membershipVersion stays as it is.
    auto it = FindEntry(_solids, c._sequence);
    const bool listed = it != _solids.end() && it->sequence == c._sequence;
    if (trigger && listed) _solids.erase(it);
    if (!trigger && !listed)
        _solids.insert(
            it, Entry<Collider>{c._sequence, Ref<Collider>(c), std::uint8_t(LayerIndex(c.GetGameObject().Layer()))});
}

void PhysicsWorld::RemoveCollider(Collider& c)
{
    if (!c._registered) return;
    c._registered = false;
    auto it = FindEntry(_colliders, c._sequence);
    if (it != _colliders.end() && it->sequence == c._sequence) _colliders.erase(it);
    auto solid = FindEntry(_solids, c._sequence);
    if (solid != _solids.end() && solid->sequence == c._sequence) _solids.erase(solid);
    // With its pairs gone from _pairs, the next FindTriggerPairs has nothing to compare, so a
    // removed collider causes no exit event.
    DropPairsOf(c._sequence);
    // Bodies asleep on this collider must notice that it is gone.
    if (!c._isTrigger) {
        // The last known bounds, padded by twice ContactOffset (0.02), because a resting body may
        // be held a small gap away from its support. BuildProxies later wakes the sleepers that
        // meet the region.
        const Bounds region = c._bounds.Expanded(2.0f * ContactOffset);
        // Once 64 regions are waiting, the next one is merged into the last. The larger box may
        // wake bodies that did not need it, but misses none.
        if (_wakeRegions.size() < kMaxWakeRegions)
            _wakeRegions.push_back(region);
        else
            _wakeRegions.back() = _wakeRegions.back().Encapsulated(region);
    }
    ++_membershipVersion;
}

void PhysicsWorld::AddBody(Rigidbody& b)
{
    if (b._registered) return;
    b._registered = true;
    // Both flags guard against stale data: a kinematic body would get a velocity from its old
    // position, and a dynamic one would compare its pose with a version written before it was
    // disabled.
    b._hasLastPosition = false;
    b._hasWrittenPose = false;
    b.WakeUp();
    _bodies.insert(FindEntry(_bodies, b._sequence), Entry<Rigidbody>{b._sequence, Ref<Rigidbody>(b)});
    // Makes each collider repeat its search, since the new body may now be the nearest one above
    // it.
    ++_bodyLinkVersion;
}

void PhysicsWorld::RemoveBody(Rigidbody& b)
{
    if (!b._registered) return;
    b._registered = false;
    auto it = FindEntry(_bodies, b._sequence);
    if (it != _bodies.end() && it->sequence == b._sequence) _bodies.erase(it);
    ++_bodyLinkVersion;
    // Its colliders turn static: their trigger pairs go silently, like those of a removed collider.
    const Ref<Rigidbody> gone(b);
    // Matches on the cached link, which still names this body until the next RefreshLink replaces
    // it.
    std::erase_if(_pairs, [&](const TriggerPair& p) {
        const Collider* a = p.a.Get();
        const Collider* c = p.b.Get();
        return (a && a->_body == gone) || (c && c->_body == gone);
    });
}

void PhysicsWorld::DropPairsOf(std::uint64_t sequence)
{
    std::erase_if(_pairs, [sequence](const TriggerPair& p) { return p.first == sequence || p.second == sequence; });
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c)
{
    if (c._isCharacter) return nullptr;
    // The nearest registered body wins, starting at the collider's own object. A disabled body is
    // passed over and the search goes on upwards.
    for (const GameObject* o = &c.GetGameObject(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* body = ComponentCast<Rigidbody>(*component); body && body->_registered) return body;
    return nullptr;
}

void PhysicsWorld::RefreshLink(Collider& c) const
{
    const GameObject* parent = c.GetGameObject().Parent();
    const ObjectHandle parentHandle = parent ? parent->Handle() : ObjectHandle{};
    // The walk up the hierarchy is skipped while the link version and the direct parent are both
    // the same as at the last search.
    if (c._bodyLinkVersion == _bodyLinkVersion && c._linkedParent == parentHandle) return;
    c._body = Ref<Rigidbody>(FindBody(c));
    c._bodyLinkVersion = _bodyLinkVersion;
    c._linkedParent = parentHandle;
}

PhysicsWorld::Kind PhysicsWorld::KindOf(const Collider& c) const
{
    if (c._isCharacter) return Kind::Character;
    // Relies on RefreshLink having run for this collider; a body that is gone or unregistered
    // makes it static.
    const Rigidbody* b = c._body.Get();
    if (!b || !b->_registered) return Kind::Static;
    return b->_isKinematic ? Kind::Kinematic : Kind::Dynamic;
}

// ---- The step ---------------------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    ENGINE_ASSERT(!_delivering, "PhysicsWorld::Step called from a trigger callback");
    // Written as a negation so that NaN is refused along with zero and negative values; later
    // stages divide by dt.
    if (!(dt > 0.0f)) return;
    // Queued moves and forces come first, because the proxies take their bounds from the resulting
    // poses and velocities.
    PrepareBodies(dt);
    BuildProxies(dt);
    SortAndSweep();
    SolveContacts(dt);
    IntegrateBodies(dt);
    FindTriggerPairs();
    // The step's raw pointers end here, before any callback can free what they point to; capacity stays.
    _proxies.clear();
    _contactCandidates.clear();
    _triggerCandidates.clear();
    _contacts.clear();
    // The events hold Refs rather than proxy indices, so they stay usable after the buffers above
    // are emptied.
    DeliverTriggerEvents();
}

void PhysicsWorld::BuildProxies(float dt)
{
    _proxies.clear();
    for (std::size_t i = 0; i < _colliders.size();) {
        Collider* c = _colliders[i].ref.Get();
        // A collider that no longer exists leaves both lists here. The index stays put, because
        // the erase moves the next entry into this slot.
        if (!c) {
            auto solid = FindEntry(_solids, _colliders[i].sequence);
            if (solid != _solids.end() && solid->sequence == _colliders[i].sequence) _solids.erase(solid);
            _colliders.erase(_colliders.begin() + std::ptrdiff_t(i));
            ++_membershipVersion;
            continue;
        }
        ++i;
        // The link must be current before KindOf and p.body read it.
        RefreshLink(*c);
        c->RefreshShape();
        Proxy p;
        p.collider = c;
        p.kind = KindOf(*c);
        p.body = (p.kind == Kind::Static || p.kind == Kind::Character) ? nullptr : c->_body.Get();
        p.sequence = c->_sequence;
        p.layer = std::uint8_t(LayerIndex(c->GetGameObject().Layer()));
        p.layerBit = LayerMask::Bit(p.layer);
        p.trigger = c->_isTrigger;
        // Takes over the change flag and resets it, so a movement counts as such for one step;
        // SolveContacts uses it to wake sleepers.
        p.moved = c->_shapeChanged;
        c->_shapeChanged = false;
        p.bounds = c->_bounds;
        if (p.kind == Kind::Character) {
            auto& cc = static_cast<CharacterController&>(*c);
            const Vector3 at = cc.GetTransform().Position();
            // Derived from the change in position: 0.1 units in a step of 0.02 s gives 5 units per
            // second, which SolveContacts uses as the character's velocity in a contact.
            cc._stepVelocity = cc._hasStepPosition ? (at - cc._stepPosition) / dt : Vector3::Zero();
            cc._stepPosition = at;
            cc._hasStepPosition = true;
        }
        if (p.kind == Kind::Dynamic && !p.body->_sleeping) {
            // Cover where the body is heading, so contacts and triggers ahead are found this step.
            p.bounds = p.bounds.Encapsulated(p.bounds.Translated(p.body->_velocity * dt)).Expanded(ContactOffset);
        }
        _proxies.push_back(p);
    }
    // Runs after the loop, when each proxy has its bounds and body.
    if (!_wakeRegions.empty()) {
        for (const Proxy& p : _proxies) {
            if (p.kind != Kind::Dynamic || !p.body->_sleeping) continue;
            for (const Bounds& region : _wakeRegions)
                if (region.Intersects(p.bounds)) {
                    p.body->WakeUp();
                    break;
                }
        }
        _wakeRegions.clear();
    }
}

template <class Before> void PhysicsWorld::CarryOrderOver(const Before& before)
{
    // Members came or went (pooled projectiles do every frame): the survivors keep last step's order, mapped to
    // their new indices by one merge of the two creation-ordered proxy lists, and the newcomers are sorted among
    // themselves and merged in. The insertion pass that follows finishes the order exactly as a full sort would.
    const std::uint32_t n = std::uint32_t(_proxies.size());
    // Both _order and _orderSequences still describe the previous step here; SortAndSweep
    // overwrites the latter only afterwards.
    const std::size_t previous = _orderSequences.size();
    _remap.assign(previous, kNoProxy);
    _placed.assign(n, 0);
    // With previous sequences 4, 7, 9 and current ones 4, 9, 12, _remap becomes 0, kNoProxy, 1,
    // and index 2 stays unplaced, which makes it a newcomer.
    for (std::size_t i = 0, j = 0; i < previous && j < n;) {
        if (_orderSequences[i] < _proxies[j].sequence) {
            ++i;
        } else if (_proxies[j].sequence < _orderSequences[i]) {
            ++j;
        } else {
            _remap[i] = std::uint32_t(j);
            _placed[j] = 1;
            ++i;
            ++j;
        }
    }
    // Filled in last step's z order, not in index order, so it is nearly sorted already. The size
    // check keeps the lookup in _remap within bounds.
    _survivors.clear();
    if (_order.size() == previous)
        for (const std::uint32_t old : _order)
            if (_remap[old] != kNoProxy) _survivors.push_back(_remap[old]);
    _newcomers.clear();
    for (std::uint32_t j = 0; j < n; ++j)
        if (!_placed[j]) _newcomers.push_back(j);
    // Each proxy must turn up exactly once. If the old order could not be used and some are lost,
    // everything is sorted from scratch.
    if (_survivors.size() + _newcomers.size() != n) {
        _order.resize(n);
        std::iota(_order.begin(), _order.end(), 0u);
        std::sort(_order.begin(), _order.end(), before);
        return;
    }
    std::sort(_newcomers.begin(), _newcomers.end(), before);
    // Survivors may have moved since last step, and std::merge needs both inputs sorted by the
    // same rule.
    InsertionSort(_survivors, before);
    _order.resize(n);
    std::merge(_survivors.begin(), _survivors.end(), _newcomers.begin(), _newcomers.end(), _order.begin(), before);
}

template <class Before> void PhysicsWorld::InsertionSort(std::vector<std::uint32_t>& order, const Before& before)
{
    // Near-sorted input makes this close to linear. Many teleports at once (a level reset) would make it quadratic,
    // so past a budget of moves it hands over to a full sort.
    const std::size_t n = order.size();
    // Counts single shifts: 100 entries may use 1664 before the full sort takes over.
    std::size_t budget = n * 16 + 64;
    for (std::size_t i = 1; i < n && budget > 0; ++i) {
        const std::uint32_t key = order[i];
        std::size_t j = i;
        while (j > 0 && before(key, order[j - 1]) && budget > 0) {
            order[j] = order[j - 1];
            --j;
            --budget;
        }
        // Put down even when the budget ran out in the middle of a shift; otherwise one index
        // would be lost and another doubled before the full sort.
        order[j] = key;
    }
    if (budget == 0) std::sort(order.begin(), order.end(), before);
}

void PhysicsWorld::SortAndSweep()
{
    const std::uint32_t n = std::uint32_t(_proxies.size());
    auto before = [this](std::uint32_t a, std::uint32_t b) {
        const float za = _proxies[a].bounds.min.z, zb = _proxies[b].bounds.min.z;
        // Equal z falls back to the proxy index, so no two proxies tie and each way of sorting
        // ends in the same order.
        return za < zb || (za == zb && a < b);
    };
    // Proxy indices keep their meaning only while the same colliders are registered; then last
    // step's order needs no more than a touch-up.
    if (_orderVersion != _membershipVersion || _order.size() != n) {
        CarryOrderOver(before);
        _orderVersion = _membershipVersion;
    } else {
        InsertionSort(_order, before);
    }
    _orderSequences.resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        _orderSequences[i] = _proxies[i].sequence;

    _contactCandidates.clear();
    _triggerCandidates.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t ia = _order[i];
        const Proxy& a = _proxies[ia];
        const float maxZ = a.bounds.max.z;
        const bool aBody = a.kind != Kind::Static;
        for (std::uint32_t j = i + 1; j < n; ++j) {
            const std::uint32_t ib = _order[j];
            const Proxy& b = _proxies[ib];
            // Later proxies start at least as far along z, so none of them can reach a either.
            if (b.bounds.min.z > maxZ) break;
            const bool bBody = b.kind != Kind::Static;
            // Two static colliders never form a trigger pair; at least one side must be a body or
            // a character.
            const bool trigger = (a.trigger || b.trigger) && (aBody || bBody);
            // A contact needs a dynamic side, as nothing else is pushed by the solver. A kinematic
            // body against a wall yields no pair.
            const bool contact = !a.trigger && !b.trigger && (a.kind == Kind::Dynamic || b.kind == Kind::Dynamic);
            if (!trigger && !contact) continue;
            // Colliders of one body do not interact. The null check keeps two statics or
            // characters, which have no body, from counting as the same one.
            if (a.body && a.body == b.body) continue;
            if ((_collisionMask[a.layer] & b.layerBit) == 0) continue;
            if (a.bounds.min.x > b.bounds.max.x || a.bounds.max.x < b.bounds.min.x || a.bounds.min.y > b.bounds.max.y ||
                a.bounds.max.y < b.bounds.min.y)
                continue;
            // A character and the colliders it carries are one thing.
            if (a.kind == Kind::Character && b.collider->GetTransform().IsChildOf(a.collider->GetTransform())) continue;
            if (b.kind == Kind::Character && a.collider->GetTransform().IsChildOf(b.collider->GetTransform())) continue;
            // Lower index first, so 7 and 2 are stored as 2 and 7. Proxies follow creation order,
            // which gives TriggerPair its first < second.
            const Candidate pair{std::min(ia, ib), std::max(ia, ib)};
            (trigger ? _triggerCandidates : _contactCandidates).push_back(pair);
        }
    }
    auto byIndex = [](const Candidate& x, const Candidate& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
    // Sorting by index makes the solving order depend on creation and not on where things lie
    // along z.
    std::sort(_contactCandidates.begin(), _contactCandidates.end(), byIndex);
    std::sort(_triggerCandidates.begin(), _triggerCandidates.end(), byIndex);
}

void PhysicsWorld::FindTriggerPairs()
{
    _nextPairs.clear();
    for (const Candidate& c : _triggerCandidates) {
        const Collider* a = _proxies[c.a].collider;
        const Collider* b = _proxies[c.b].collider;
        // Shapes of bodies that just moved are rebuilt here.
        const Shape& sa = a->WorldShape();
        const Shape& sb = b->WorldShape();
        // Candidates come from bounds taken before integration and grown by predicted motion, so
        // many may not overlap now. The cheap bounds test spares the exact one.
        if (!a->_bounds.Intersects(b->_bounds) || !geometry::Overlaps(sa, sb)) continue;
        _nextPairs.push_back(TriggerPair{a->_sequence, b->_sequence, Ref<Collider>(const_cast<Collider*>(a)),
                                         Ref<Collider>(const_cast<Collider*>(b))});
    }
    // Candidates are ordered by proxy index, which is creation order; the list is already sorted.
    _events.clear();
    // Exits first, then enters, each in creation order.
    std::size_t i = 0, j = 0;
    // Both lists are sorted, so one walk finds what is missing. From old pairs 1-2, 1-5 to new
    // pairs 1-5, 3-4, this loop reports the exit of 1-2 and the next the enter of 3-4; 1-5 gives
    // no event.
    while (i < _pairs.size()) {
        if (j >= _nextPairs.size() || _pairs[i] < _nextPairs[j]) {
            _events.push_back({_pairs[i].a, _pairs[i].b, false});
            ++i;
        } else if (_nextPairs[j] < _pairs[i]) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = j = 0;
    while (j < _nextPairs.size()) {
        if (i >= _pairs.size() || _nextPairs[j] < _pairs[i]) {
            _events.push_back({_nextPairs[j].a, _nextPairs[j].b, true});
            ++j;
        } else if (_pairs[i] < _nextPairs[j]) {
            ++i;
        } else {
            ++i;
            ++j;
        }
    }
    // Swapped before delivery, so a collider removed in a callback is dropped from the set the
    // next step compares against.
    _pairs.swap(_nextPairs);
}

void PhysicsWorld::DeliverTriggerEvents()
{
    if (_events.empty()) return;
    // While this is set Step asserts, because a nested step would rebuild the event list being
    // walked here.
    _delivering = true;
    // Callbacks may enable, disable or destroy colliders: that edits the pair set, never this list.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        // A copy, so both refs remain usable for the second call even if a callback leads to
        // OnShutdown, which empties the list.
        const TriggerEvent e = _events[i];
        DeliverSide(e.a, e.b, e.enter);
        DeliverSide(e.b, e.a, e.enter);
    }
    _delivering = false;
    _events.clear();
}

void PhysicsWorld::DeliverSide(const Ref<Collider>& self, const Ref<Collider>& other, bool enter)
{
    const Collider* c = self.Get();
    // If either collider is already gone, this side hears nothing, not even an exit.
    if (!c || !other) return;
    // Receivers are gathered as Refs before any is called, since a callback may add or destroy
    // components while the object's list is being read.
    _targets.clear();
    auto collect = [this](const GameObject& object) {
        for (const auto& component : object.Components())
            if (auto* b = component->AsBehaviour()) _targets.push_back(Ref<Behaviour>(b));
    };
    const GameObject& object = c->GetGameObject();
    collect(object);
    // The body's object hears about every collider it carries.
    if (const Rigidbody* body = c->_body.Get(); body && &body->GetGameObject() != &object)
        collect(body->GetGameObject());
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        // Looked up again for each receiver, because the one before may have destroyed the other
        // collider; the rest are then skipped.
        Collider* o = other.Get();
        if (!o) return;
        Behaviour* b = _targets[i].Get();
        // Checked at the moment of the call, so a receiver destroyed or deactivated by an earlier
        // callback is left out.
        if (!b || !b->GetGameObject().ActiveInHierarchy()) continue;
        if (enter)
            detail::BehaviourAccess::TriggerEnter(*b, *o);
        else
            detail::BehaviourAccess::TriggerExit(*b, *o);
    }
}

} // namespace engine
