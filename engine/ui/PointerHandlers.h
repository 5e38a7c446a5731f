// Interfaces a component implements (by multiple inheritance, next to Behaviour) to receive pointer events from the
// event system. An event goes to the hit object or, failing that, to its nearest ancestor with a handler for it;
// every enabled handler of that kind on that object gets it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class IEventSystemHandler
{
public:
    virtual ~IEventSystemHandler() = default;

protected:
    IEventSystemHandler() = default;
    IEventSystemHandler(const IEventSystemHandler&) = default;
    IEventSystemHandler& operator=(const IEventSystemHandler&) = default;
};

class IPointerDownHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Press and release on the same object.
class IPointerClickHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Sent once the pointer has moved past the drag threshold from where it was pressed.
class IBeginDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// Each move while dragging, to the object that began the drag.
class IDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
