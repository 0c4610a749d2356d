#include "engine/automation/PlatformProbe.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderScreenshot.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::automation {

namespace {

std::string PointText(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

// The object's rectangle as the pointer sees it; empty when it cannot be seen.
Rect ScreenRectOf(const GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->ScreenRect();
    auto frame = RectTransform::FrameOf(go);
    if (!frame || !frame->canvas) return {};
    Rect local = frame->VisualRect();
    if (!frame->canvas->IsWorldSpace()) return local;
    auto a = frame->canvas->CanvasToScreen({local.x, local.y});
    auto b = frame->canvas->CanvasToScreen({local.x + local.w, local.y + local.h});
    if (!a || !b) return {};
    return {std::min(a->x, b->x), std::min(a->y, b->y), std::fabs(b->x - a->x), std::fabs(b->y - a->y)};
}

} // namespace

PlatformProbe::TapPoint PlatformProbe::LocateTap(GameObject& go) {
    TapPoint t;
    const std::string path = go.Path();
    Button* button = go.GetComponent<Button>();
    if (!button) {
        t.error = path + " has no Button";
        return t;
    }
    if (!go.activeInHierarchy()) {
        t.error = path + (go.activeSelf() ? " is inactive (a parent is inactive)" : " is inactive");
        return t;
    }
    if (!button->enabled()) {
        t.error = path + ": its Button is disabled";
        return t;
    }
    if (!button->interactable) {
        t.error = path + " is not interactable";
        return t;
    }
    Rect r = ScreenRectOf(go);
    if (r.w <= 0 || r.h <= 0) {
        t.error = path + " has no visible rectangle (outside any canvas, or no camera for its canvas)";
        return t;
    }
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x > 720 || centre.y > 1280) {
        t.error = path + " is off-screen: its centre is at " + PointText(centre);
        return t;
    }
    EventSystem* es = EventSystem::current();
    if (!es) {
        t.error = "no EventSystem in the scene, so no tap reaches " + path;
        return t;
    }
    Button* receiver = es->ButtonAt(centre);
    if (receiver != button) {
        std::vector<GameObject*> hits = es->RaycastAll(centre);
        if (receiver) {
            t.error = receiver->gameObject().Path() + " is the top-most button at " + PointText(centre) +
                      ", above " + path;
        } else if (!hits.empty()) {
            t.error = hits.front()->Path() + " catches the tap at " + PointText(centre) + ", above " + path;
        } else {
            t.error = "nothing under the centre of " + path + " at " + PointText(centre) +
                      " takes the tap (no raycast-target graphic)";
        }
        return t;
    }
    t.ok = true;
    t.point = centre;
    return t;
}

std::vector<std::string> PlatformProbe::HitsAt(Vec2 canvasPoint) {
    std::vector<std::string> out;
    if (EventSystem* es = EventSystem::current())
        for (GameObject* g : es->RaycastAll(canvasPoint))
            out.push_back(g->Path());
    return out;
}

bool PlatformProbe::Screenshot(const std::string& pngPath, std::string& error) {
    if (RenderScreenshot(pngPath)) return true;
    error = "cannot write the screenshot " + pngPath;
    return false;
}

size_t PlatformProbe::SoundMark() {
    return AudioJournal::Current().Entries().size();
}

size_t PlatformProbe::SoundCount(const std::string& clip, size_t from) {
    return AudioJournal::Current().Count(clip, from, AudioEvent::Play);
}

} // namespace engine::automation
