/*
 * Answers whether a tap can reach a button and why not, lists what lies under a point, and passes
 * on screenshots and sound counts. Both tap questions go through one routine, Check, which runs
 * its tests in a fixed order and stops at the first that fails; TapPointOf hands back the bare
 * verdict, while LocateTap turns it into a sentence. Nothing is kept between calls: the event
 * system and the audio journal are looked up anew. Counting sounds takes two calls, SoundMark
 * before the stretch of interest and SoundCount with that mark after it.
 */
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
    // snprintf cuts an overlong text to fit the buffer and still terminates it, so huge
    // coordinates shorten the message instead of overrunning.
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

// The object's rectangle as the pointer sees it; empty when it cannot be seen.
Rect ScreenRectOf(const GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->ScreenRect();
    auto frame = RectTransform::FrameOf(go);
    // An empty rectangle has zero width and height, which Check reports as NoRect.
    if (!frame || !frame->canvas) return {};
    Rect local = frame->VisualRect();
    if (!frame->canvas->IsWorldSpace()) return local;
    // Two opposite corners are enough for the box. The conversion may swap their order, hence min
    // and fabs below: corners (100, 300) and (200, 250) give x 100, y 250, width 100, height 50.
    auto a = frame->canvas->CanvasToScreen({local.x, local.y});
    auto b = frame->canvas->CanvasToScreen({local.x + local.w, local.y + local.h});
    if (!a || !b) return {};
    return {std::min(a->x, b->x), std::min(a->y, b->y), std::fabs(b->x - a->x), std::fabs(b->y - a->y)};
}

} // namespace

namespace {

// Why a tap cannot reach a button, or Ok.
enum class Refusal {
    // The refusals are listed in the order Check tests for them, so a button that is both disabled
    // and off-screen is reported as Disabled.
    Ok,
    NoButton,
    Inactive,
    Disabled,
    NotInteractable,
    NoRect,
    OffScreen,
    NoEventSystem,
    Covered
};

// The checks of LocateTap without their explanation (no strings built): what went wrong, and the
// button's centre once it is known.
Refusal Check(GameObject& go, Vec2& centre, Button*& button, EventSystem*& es, Button*& receiver,
              std::optional<Rect>* rect = nullptr) {
    button = go.GetComponent<Button>();
    if (!button) return Refusal::NoButton;
    if (!go.activeInHierarchy()) return Refusal::Inactive;
    if (!button->enabled()) return Refusal::Disabled;
    if (!button->interactable) return Refusal::NotInteractable;
    Rect r = ScreenRectOf(go);
    // Filled before the size test, so a caller also gets the rectangle when the refusal is NoRect
    // or a later one; earlier refusals leave it untouched.
    if (rect) *rect = r;
    if (r.w <= 0 || r.h <= 0) return Refusal::NoRect;
    centre = {r.x + r.w / 2, r.y + r.h / 2};
    // The centre alone decides, edges included: a rectangle at x 700 with width 60 has its centre
    // at 730 and is refused although part of it lies within 720.
    if (centre.x < 0 || centre.y < 0 || centre.x > 720 || centre.y > 1280) return Refusal::OffScreen;
    es = EventSystem::current();
    if (!es) return Refusal::NoEventSystem;
    receiver = es->ButtonAt(centre);
    // `button` is non-null here, so a null receiver also counts as Covered; LocateTap tells the
    // two cases apart.
    return receiver == button ? Refusal::Ok : Refusal::Covered;
}

} // namespace

std::optional<Vec2> PlatformProbe::TapPointOf(GameObject& go, std::optional<Rect>* screenRect) {
    Vec2 centre;
    Button *button = nullptr, *receiver = nullptr;
    EventSystem* es = nullptr;
    if (Check(go, centre, button, es, receiver, screenRect) != Refusal::Ok) return std::nullopt;
    return centre;
}

PlatformProbe::TapPoint PlatformProbe::LocateTap(GameObject& go) {
    TapPoint t;
    Vec2 centre;
    Button *button = nullptr, *receiver = nullptr;
    EventSystem* es = nullptr;
    const Refusal why = Check(go, centre, button, es, receiver);
    if (why == Refusal::Ok) {
        t.ok = true;
        t.point = centre;
        return t;
    }
    const std::string path = go.Path();
    switch (why) {
    case Refusal::Ok:
        break;
    case Refusal::NoButton:
        t.error = path + " has no Button";
        break;
    case Refusal::Inactive:
        t.error = path + (go.activeSelf() ? " is inactive (a parent is inactive)" : " is inactive");
        break;
    case Refusal::Disabled:
        t.error = path + ": its Button is disabled";
        break;
    case Refusal::NotInteractable:
        t.error = path + " is not interactable";
        break;
    case Refusal::NoRect:
        t.error = path + " has no visible rectangle (outside any canvas, or no camera for its canvas)";
        break;
    case Refusal::OffScreen:
        t.error = path + " is off-screen: its centre is at " + PointText(centre);
        break;
    case Refusal::NoEventSystem:
        t.error = "no EventSystem in the scene, so no tap reaches " + path;
        break;
    case Refusal::Covered: {
        // `es` can be used without a test because Check returns Covered only after finding an
        // event system. The message names the blocking button if there is one, else the front-most
        // object hit, else says that nothing takes the tap.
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
        break;
    }
    }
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
    // The number of entries so far serves as the mark: after 12 entries it is 12, the index the
    // next one will get.
    return AudioJournal::Current().Entries().size();
}

size_t PlatformProbe::SoundCount(const std::string& clip, size_t from) {
    return AudioJournal::Current().Count(clip, from, AudioEvent::Play);
}

} // namespace engine::automation
