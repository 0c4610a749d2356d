#pragma once
// A fresh engine with an EventSystem and one ScreenSpace canvas, and helpers that build boxes,
// buttons and pointer gestures in reference-canvas coordinates.
#include <string>

#include "engine/core/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

namespace test {

class UiScene : public EngineFixture {
protected:
    UiScene() {
        events = Make("EventSystem")->AddComponent<engine::EventSystem>();
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    engine::Input& input() { return engine.context().InputState(); }

    // A RectTransform placed by its top-left corner relative to the parent's top-left corner.
    engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Rect r) {
        engine::GameObject* go = Make(name, parent ? parent : &canvasObject->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        return go;
    }
    engine::Image* ImageBox(const std::string& name, engine::Transform* parent, engine::Rect r) {
        return Box(name, parent, r)->AddComponent<engine::Image>();
    }
    engine::Button* CountingButton(const std::string& name, engine::Transform* parent, engine::Rect r,
                                   int* taps) {
        engine::GameObject* go = Box(name, parent, r);
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        b->onClick.AddListener([taps] { ++*taps; });
        return b;
    }

    void Press(engine::Vec2 p) {
        input().PointerDown(p);
        Frames(1);
    }
    void MoveTo(engine::Vec2 p) {
        input().PointerMove(p);
        Frames(1);
    }
    void Release(engine::Vec2 p) {
        input().PointerUp(p);
        Frames(1);
    }
    // Press, release one frame later (as the scenario runner taps).
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }

    engine::EventSystem* events = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace test
