// The root of every stat kind: a typed value behind Get/Set, a dirty flag that says the value has not reached the
// preference store yet, and Changed, raised synchronously by every successful Set after the value is stored.
// Stats are not copyable or movable: collections and models they hold call back into them.
#pragma once

#include "engine/core/Event.h"
#include "game/persistence/velstats/StatExceptions.h"
#include "game/persistence/velstats/StatValue.h"

#include <string>
#include <string_view>

namespace VelStats {

class BaseStat
{
public:
    engine::Event<> Changed;

    BaseStat() = default;
    BaseStat(const BaseStat&) = delete;
    BaseStat& operator=(const BaseStat&) = delete;
    virtual ~BaseStat() = default;

    // T must be exactly the held value type, else InvalidCastException.
    template <StatValueType T> T Get() const
    {
        ValidateType(HeldTypeOf<T>());
        return std::get<T>(GetValue());
    }

    // True when the stored value changed (and then the stat is dirty and Changed was raised). A value of a type the
    // kind does not take throws InvalidCastException.
    template <StatValueType T> bool Set(const T& value) { return SetValue(StatValue(value)); }
    bool Set(const char* value) { return SetValue(StatValue(std::string(value))); }
    bool Set(std::string_view value) { return SetValue(StatValue(std::string(value))); }

    virtual HeldType GetStatType() const = 0;
    // Throws InvalidCastException when `type` is not GetStatType().
    virtual void ValidateType(HeldType type) const;

    bool IsDirty() const { return _isDirty; }
    // Setting true raises Changed, even when the stat was dirty already.
    void SetIsDirty(bool isDirty);

protected:
    // Only called after ValidateType passed for the held type.
    virtual StatValue GetValue() const = 0;
    // Kinds override this and call it only when their value really changed: it marks the stat dirty and returns
    // true.
    virtual bool SetValue(const StatValue& value);

private:
    friend class PlayerStats; // clears the flag after a save without raising Changed

    bool _isDirty = false;
};

} // namespace VelStats
