// Shared fixture of the UI tests: an engine with a 540x960 screen, builders for canvases and rects, and helpers
// that push pointer input and run one frame.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using namespace engine;

// Records every pointer event it gets as "<name>:<event>", with the event's position.
class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler
{
public:
    std::string name;
    // Both pointers are optional and not owned. The vectors they point at must outlive the
    // recorder.
    std::vector<std::string>* log = nullptr;
    std::vector<Vector2>* positions = nullptr;

    void OnPointerDown(PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(PointerEventData& e) override { Record("click", e); }

protected:
    // A recorder named "a" logs a press as "a:down". With both targets set, an event adds one
    // entry to each, so the two vectors stay in step.
    void Record(const char* what, const PointerEventData& e)
    {
        if (log) log->push_back(name + ":" + what);
        if (positions) positions->push_back(e.position);
    }
};

// Logs drag events through the base class and also keeps their delta and press position. Only
// begin, drag and end add to these two vectors, so their indexes do not match the shared log when
// presses or clicks are recorded too.
class DragRecorder : public PressRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    std::vector<Vector2> deltas;
    std::vector<Vector2> pressPositions;
    void OnBeginDrag(PointerEventData& e) override
    {
        Record("begin", e);
        Keep(e);
    }
    void OnDrag(PointerEventData& e) override
    {
        Record("drag", e);
        Keep(e);
    }
    void OnEndDrag(PointerEventData& e) override
    {
        Record("end", e);
        Keep(e);
    }

private:
    void Keep(const PointerEventData& e)
    {
        deltas.push_back(e.delta);
        pressPositions.push_back(e.pressPosition);
    }
};

// Base fixture that gives each test its own engine. The screen size is static state outside that
// engine, so the constructor sets it and the destructor resets it.
class UiTest : public ::testing::Test
{
protected:
    UiTest() { Screen::SetSize(540, 960); }
    ~UiTest() override { Screen::ResetSize(); }

    Scene& GetScene() { return eng.GetScene(); }
    EventSystem& Events() { return eng.GetSystem<EventSystem>(); }

    // A screen-space canvas whose units are pixels.
    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject& go = GetScene().CreateGameObject(name);
        RectTransform::Ensure(go);
        Canvas& canvas = go.AddComponent<Canvas>();
        // Pixel units let tests write expected positions directly as screen coordinates; tests of
        // scaling change the mode afterwards.
        canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect anchored at its parent's lower-left corner with its pivot there too: position is its lower-left
    // corner in the parent's rect.
    RectTransform& MakeRect(const std::string& name, Component& parent, Vector2 position, Vector2 size)
    {
        GameObject& go = GetScene().CreateGameObject(name, &parent.GetTransform());
        RectTransform& rt = RectTransform::Ensure(go);
        rt.SetAnchors(Vector2::Zero(), Vector2::Zero());
        rt.SetPivot(Vector2::Zero());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    Image& MakeImage(const std::string& name, Component& parent, Vector2 position, Vector2 size)
    {
        return MakeRect(name, parent, position, size).GetGameObject().AddComponent<Image>();
    }

    // Adds a recorder to the object that owns the given component. Recorders made here share one
    // log, so its order shows the order of events across objects. R needs the name, log and
    // positions members, as PressRecorder and DragRecorder have.
    template <class R = PressRecorder> R& Record(Component& on, const std::string& name)
    {
        R& r = on.GetGameObject().AddComponent<R>();
        r.name = name;
        r.log = &log;
        r.positions = &positions;
        return r;
    }

    // Stamps each event 0.05 s after the previous one. This clock moves only here and is
    // independent of the 1/60 s step that Frame() passes to the engine, so running more frames
    // does not age the input.
    void Push(PointerPhase phase, Vector2 p, int id = 0)
    {
        Events().Push({phase, id, p, inputTime});
        inputTime += 0.05;
    }
    void Down(Vector2 p, int id = 0) { Push(PointerPhase::Down, p, id); }
    void Move(Vector2 p, int id = 0) { Push(PointerPhase::Move, p, id); }
    void Up(Vector2 p, int id = 0) { Push(PointerPhase::Up, p, id); }
    void Frame() { eng.Frame(1.0 / 60.0); }
    // Press and release are both pushed before the single frame runs, so that one frame has to
    // handle the whole tap.
    void Tap(Vector2 p, int id = 0)
    {
        Down(p, id);
        Up(p, id);
        Frame();
    }

    // Declared before the engine so the components that point at them die first.
    std::vector<std::string> log;
    std::vector<Vector2> positions;
    double inputTime = 0.0;
    Engine eng;
};

// Puts the log on one line, such as "a:down a:up a:click", so a test can compare a whole sequence
// with one string. An empty log gives an empty string.
inline std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& e : v)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

} // namespace uitest
