/*
 * Builds a small playable scene entirely in code: first the camera and the event system, then the
 * room in world units, then the canvas with its controls, and last the object that ties them
 * together. The Add helpers each create one named object under a parent and return its main
 * component, so that callers can attach more to it or hand it on. The controller comes last
 * because it needs the button, label, joystick and sound already made, and finds the player by its
 * path in the room. Object names are part of the contract, since paths are built from them.
 */
#include "support/sandbox/SandboxScene.hpp"

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/sandbox/SandboxController.hpp"
#include "support/sandbox/SandboxFloater.hpp"

namespace sandbox {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The camera shows 7.2 x 12.8 world units; the room fills the upper part, the controls the lower.
constexpr float kOrthographicSize = 6.4f;
// Six tiles of 1.2 units make 7.2, the full width the camera shows.
constexpr float kTile = 1.2f;

// The position is local to the parent. Room is never moved here, so for its direct children it
// equals the world position; the player's shadow is placed relative to the player. Within one
// sorting layer, a higher order draws on top.
engine::SpriteRenderer* AddSprite(engine::Scene& s, engine::Transform* parent, const std::string& name,
                                  const std::string& sprite, Vec3 position, Vec2 size, int layer,
                                  int order = 0, Color color = Color::White()) {
    GameObject* g = s.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(position);
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite.name = sprite;
    r->size = size;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    r->color = color;
    return r;
}

// The anchor is a fraction of the parent's rectangle with y growing downwards, the opposite of the
// room's world units: 0.97 puts the hint near the bottom of the screen.
engine::Label* AddLabel(engine::Scene& s, engine::Transform& parent, const std::string& name,
                        const std::string& text, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                        Color color, bool bold = false) {
    GameObject* g = s.CreateGameObject(name, &parent);
    g->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    auto* l = g->AddComponent<engine::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    l->bold = bold;
    return l;
}

// The image's own object is reachable through the returned component, which is how the tap button
// gets its Button.
engine::Image* AddImage(engine::Scene& s, engine::Transform& parent, const std::string& name,
                        const std::string& sprite, Vec2 anchor, Vec2 position, Vec2 size,
                        Color color = Color::White()) {
    GameObject* g = s.CreateGameObject(name, &parent);
    g->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    auto* img = g->AddComponent<engine::Image>();
    img->sprite.name = sprite;
    img->color = color;
    return img;
}

// Everything hangs under one "Room" object, directly or through the player, so renaming it or
// "Player" breaks the lookup in BuildSandboxScene. Tiles of one kind share a name, so a path such
// as "Room/floor" does not single one out.
void BuildRoom(engine::Scene& s) {
    using L = engine::SortingLayer;
    GameObject* room = s.CreateGameObject("Room");
    engine::Transform* r = &room->transform();
    // The back wall (below the title bar) with a window to the night outside, the room's floor
    // (6 x 6 tiles) and the corridor below it where the controls sit. Tiles overlap a hair so that
    // no seam of background shows between them.
    const float drawn = kTile + 0.02f;
    // Twelve strips with centres from -3.3 to 3.3, each 0.62 wide, cover -3.61 to 3.61, just past
    // the camera's edges at -3.6 and 3.6.
    for (int col = 0; col < 12; ++col)
        AddSprite(s, r, "wall", "wall", {-3.3f + col * 0.6f, 4.5f, 0}, {0.62f, 1.22f}, L::Background);
    // The wall, window and night sky share the Background layer, so their orders 0, 1 and 2 decide
    // what covers what.
    AddSprite(s, r, "window", "panel", {-1.8f, 4.5f, 0}, {1.5f, 0.9f}, L::Background, 1,
              Color::Rgb(40, 60, 110));
    AddSprite(s, r, "moon", "moon", {-2.15f, 4.55f, 0}, {0.55f, 0.55f}, L::Background, 2);
    AddSprite(s, r, "star", "star", {-1.35f, 4.35f, 0}, {0.3f, 0.3f}, L::Background, 2);
    // Row centres run from 3.3 down to 3.3 - 5 * 1.2 = -2.7, so the floor spans about 3.9 to -3.3:
    // its top meets the wall and its bottom meets the corridor.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            AddSprite(s, r, "floor", "floor", {-3.0f + col * kTile, 3.3f - row * kTile, 0}, {drawn, drawn},
                      L::Floor);
    // Centres at -3.9, -5.1 and -6.3 continue the floor's grid, and the last row reaches about
    // -6.9, beyond the camera's lower edge at -6.4.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            AddSprite(s, r, "corridor", "floor_corridor", {-3.0f + col * kTile, -3.9f - row * kTile, 0},
                      {drawn, drawn}, L::Floor);
    // Furniture.
    AddSprite(s, r, "bed", "bed", {-2.2f, 2.7f, 0}, {1.6f, 1.6f}, L::Items);
    AddSprite(s, r, "door", "door", {2.4f, 3.5f, 0}, {1.3f, 1.3f}, L::Items);
    AddSprite(s, r, "fridge", "fridge", {-2.6f, -2.2f, 0}, {1.1f, 1.1f}, L::Items);
    AddSprite(s, r, "gaming", "gaming", {2.5f, -2.2f, 0}, {1.0f, 1.0f}, L::Items);
    auto* coin = AddSprite(s, r, "coin", "coin", {0.9f, 1.2f, 0}, {0.6f, 0.6f}, L::Items, 1);
    // Only the period is changed; the amplitude keeps the floater's default.
    coin->gameObject().AddComponent<SandboxFloater>()->period = 1.4f;
    // The ghost drifts over everything, a little transparent.
    auto* ghost = AddSprite(s, r, "ghost", "ghost0", {1.7f, 1.9f, 0}, {1.4f, 1.4f}, L::Effects, 0,
                            Color{1, 1, 1, 0.85f});
    // The ghost swings 0.3 around its height of 1.9, between 1.6 and 2.2, once every three
    // seconds.
    auto* floater = ghost->gameObject().AddComponent<SandboxFloater>();
    floater->amplitude = 0.3f;
    floater->period = 3.0f;
    // The player, with a shadow under its feet.
    auto* player = AddSprite(s, r, "Player", "person", {0, 0, 0}, {1.2f, 1.2f}, L::Characters);
    // As a child of the player the shadow follows it without code of its own, and order -1 keeps
    // it beneath the player's sprite in the same layer.
    AddSprite(s, &player->transform(), "shadow", "shadow", {0, -0.55f, 0}, {0.9f, 0.35f}, L::Characters, -1);
}

} // namespace

void BuildSandboxScene(engine::Scene& s) {
    GameObject* cam = s.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kOrthographicSize;
    camera->backgroundColor = Color::Rgb(18, 20, 30);
    s.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

    BuildRoom(s);

    GameObject* canvasObject = s.CreateGameObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform& canvas = canvasObject->transform();
    const Color text = Color::Rgb(240, 240, 250);
    const Color muted = Color::Rgb(170, 175, 195);

    // Title bar.
    GameObject* bar = s.CreateGameObject("TitleBar", &canvas);
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    // The anchors span the parent's width along its top edge, so the bar needs no extra width and
    // sizeDelta gives only its height of 130.
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 0};
    barRect->pivot = {0.5f, 0};
    barRect->anchoredPosition = {0, 0};
    barRect->sizeDelta = {0, 130};
    bar->AddComponent<engine::Image>()->sprite.name = "panel";
    AddLabel(s, bar->transform(), "Title", "Somnivore", {0.5f, 0.38f}, {0, 0}, {600, 70}, 56, text, true);
    AddLabel(s, bar->transform(), "Subtitle", "runtime sandbox", {0.5f, 0.8f}, {0, 0}, {600, 36}, 26, muted);

    // The tap counter: a button, and the label it counts into.
    engine::Label* tapLabel =
        AddLabel(s, canvas, "TapLabel", "Taps: 0", {0.74f, 0.795f}, {0, 0}, {280, 50}, 36, text, true);
    engine::Image* buttonImage =
        AddImage(s, canvas, "TapButton", "button_green", {0.74f, 0.87f}, {0, 0}, {260, 110});
    // The Button sits on the same object as its image, so "Canvas/TapButton" names both; the
    // caption is a child of that object.
    auto* button = buttonImage->gameObject().AddComponent<engine::Button>();
    AddLabel(s, buttonImage->transform(), "Text", "Tap me", {0.5f, 0.5f}, {0, 0}, {240, 90}, 40,
             Color::White(), true);

    engine::Joystick* stick = engine::Joystick::Create(canvas, "Joystick", {0.27f, 0.86f}, {0, 0}, 240);
    AddLabel(s, canvas, "Hint", "Drag the joystick or use the arrow keys", {0.5f, 0.97f}, {0, 0}, {680, 40},
             24, muted);

    GameObject* sandbox = s.CreateGameObject("Sandbox");
    // The sound is left silent at the start and is played by the controller on each tap.
    auto* click = sandbox->AddComponentWith<engine::AudioSource>([](engine::AudioSource& a) {
        a.clip = engine::AudioClip::Load("clickSound");
        a.playOnAwake = false;
    });
    // The references are filled in the setup function because the controller's Awake uses the
    // button and label at once: with tapButton still unset there, it would never subscribe to
    // taps.
    sandbox->AddComponentWith<SandboxController>([&](SandboxController& c) {
        c.tapButton = button;
        c.tapLabel = tapLabel;
        c.joystick = stick;
        c.clickSound = click;
        // BuildRoom must have run by now. Without a player the reference stays unset, and the
        // controller's Update returns early while the tap counter still works.
        if (GameObject* p = s.Find("Room/Player")) c.player = p->GetComponent<engine::SpriteRenderer>();
    });
}

} // namespace sandbox
