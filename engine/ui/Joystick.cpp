/*
 * Turns a drag, the keys or the override into a direction and moves the knob to match. The pointer
 * handlers only record m_dragging and m_dragRaw; ShapedInput picks a source and shapes it at each
 * read. Direction adds snapping to that, while PlaceHandle uses the unsnapped value, so the knob
 * can sit between the directions reported.
 */
#include "engine/ui/Joystick.hpp"

#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

namespace {

// Half the width of a snap sector: reaching this far to either side of an axis makes 45 degrees,
// so eight directions get equal shares.
constexpr float kSnapSectorDeg = 22.5f;

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

} // namespace

// The unused axis is dropped before measuring, so the dead zone sees only the axis in use: (0.3,
// 0.9) on Horizontal with deadZone 0.4 reads zero. Lengths past the dead zone are not rescaled, so
// output starts at about deadZone rather than at 0.
Vec2 Joystick::Shape(Vec2 v) const {
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    float m = v.Length();
    if (!(m > deadZone)) return {}; // NaN input reads as rest too
    if (m > 1) v = v / m;
    return v;
}

// Both tests read v, not out, so snapping x never affects y. With both axes snapping, (0.3, 0.9)
// lies about 18 degrees from vertical and gives (0, 1), while (0.6, 0.6) gives (1, 1), which is
// longer than 1.
Vec2 Joystick::Snap(Vec2 v) const {
    Vec2 out = v;
    const bool both = axisOptions == AxisOptions::Both;
    // Angle of the vector from the y axis and from the x axis, in degrees (0..90).
    const float fromVertical = std::atan2(std::fabs(v.x), std::fabs(v.y)) * kRad2Deg;
    const float fromHorizontal = 90.0f - fromVertical;
    if (snapX) out.x = (v.x == 0 || (both && fromVertical < kSnapSectorDeg)) ? 0.0f : Sign(v.x);
    if (snapY) out.y = (v.y == 0 || (both && fromHorizontal < kSnapSectorDeg)) ? 0.0f : Sign(v.y);
    return out;
}

Vec2 Joystick::ShapedInput() const {
    if (!isActiveAndEnabled()) return {};
    const Input& in = Context::Current().InputState();
    if (in.joystickOverrideActive) return Shape(in.joystickOverride);
    // A held drag wins even at the exact centre, so keys have no effect until it is released.
    if (m_dragging) return Shape(m_dragRaw);
    return Shape(in.keyAxis);
}

Vec2 Joystick::Direction() const {
    return Snap(ShapedInput());
}

// Stores the offset from the centre in radii, with y flipped to point up: on a 240-unit square, a
// point 60 right and 120 above gives (0.5, 1). Values may exceed 1, as Shape limits them later.
// When no frame or canvas point is found, the previous offset stays; a side of zero size reads 0
// instead of dividing by zero.
void Joystick::Track(Vec2 screenPoint) {
    auto f = RectTransform::FrameOf(gameObject());
    if (!f) return;
    auto local = f->canvas->ScreenToCanvas(screenPoint);
    if (!local) return;
    Rect r = f->VisualRect();
    float rx = r.w / 2, ry = r.h / 2;
    Vec2 c{r.x + rx, r.y + ry};
    m_dragRaw = {rx > 0 ? (local->x - c.x) / rx : 0.0f, ry > 0 ? -(local->y - c.y) / ry : 0.0f};
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled()) return;
    m_dragging = true;
    Track(data.position);
    PlaceHandle();
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (data.button != 0) return;
    m_dragging = false;
    m_dragRaw = {};
    // Runs after the drag is cleared, so the knob goes to the override or key position if there is
    // one, otherwise to the centre.
    PlaceHandle();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& data) {
    // Without this the knob would ignore the first few units of thumb movement.
    data.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& data) {
    if (!m_dragging || data.button != 0) return;
    Track(data.position);
    PlaceHandle();
}

void Joystick::OnEndDrag(PointerEventData& data) {
    // Release and end of drag may both arrive; the reset gives the same result when repeated.
    OnPointerUp(data);
}

void Joystick::PlaceHandle() {
    RectTransform* h = handle.Get();
    if (!h) return;
    Vec2 v = ShapedInput();
    auto f = RectTransform::FrameOf(gameObject());
    Vec2 radius = f ? f->size / 2 : Vec2{};
    // Flips y back to the canvas' downward direction. For a size of 240 and handleRange 1, full
    // tilt right puts the knob at x = 120.
    h->anchoredPosition = {v.x * radius.x * handleRange, -v.y * radius.y * handleRange};
}

void Joystick::Awake() {
    // A handle that is already set is kept; otherwise only direct children are searched, in order.
    if (!handle.IsNull()) return;
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
            handle = rt;
            break;
        }
}

void Joystick::Update() {
    // Only the knob's place follows the keys and the override here, and only a viewer sees it.
    if (PresentationSkipped()) return Component::Update();
    PlaceHandle();
}

void Joystick::OnDisable() {
    // Dropping the drag here keeps it from resuming on re-enable: OnDrag ignores movement until a
    // new press.
    m_dragging = false;
    m_dragRaw = {};
    PlaceHandle();
}

Joystick* Joystick::Create(Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                           float diameter) {
    Scene& scene = parent.gameObject().scene();
    GameObject* root = scene.CreateGameObject(name, &parent);
    root->AddComponent<RectTransform>()->Place(anchor, position, {diameter, diameter});
    root->AddComponentWith<Image>([](Image& img) {
        img.sprite = {"joystick_base"};
        img.color = Color{1, 1, 1, 0.6f};
    });
    GameObject* knob = scene.CreateGameObject("handle", &root->transform());
    knob->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {diameter * 0.45f, diameter * 0.45f});
    knob->AddComponentWith<Image>([](Image& img) {
        img.sprite = {"joystick_knob"};
        // Only the background takes presses. At full tilt the knob reaches past the rim, and that
        // part must not widen the touch area.
        img.raycastTarget = false;
    });
    auto* rt = knob->GetComponent<RectTransform>();
    return root->AddComponentWith<Joystick>([rt](Joystick& j) { j.handle = rt; });
}

void Joystick::Inspect(Inspector& in) {
    Publish(in, "deadZone", deadZone);
    Publish(in, "handleRange", handleRange);
    Publish(in, "snapX", snapX);
    Publish(in, "snapY", snapY);
    Publish(in, "axisOptions", axisOptions);
    Publish(in, "handle", handle);
    PublishComputed(in, "Horizontal", [this] { return Horizontal(); });
    PublishComputed(in, "Vertical", [this] { return Vertical(); });
    PublishComputed(in, "dragging", [this] { return m_dragging; });
}

} // namespace engine
