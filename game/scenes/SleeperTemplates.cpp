/*
 * Builds sleepers and their pop-ups from engine components: the template builders each turn an
 * empty root into a finished object, and BuildBotSleeper does the same for a computer sleeper.
 * Both kinds of sleeper share BuildCharacter, which creates the body, the picture parts and the
 * walking component; the caller then adapts the result to the user or to the computer.
 * BuildCharacter looks up layers and pop-up templates while it runs, so the layers must be named
 * and RegisterSleeperTemplates called before a sleeper is made. The user's joystick is attached
 * afterwards, in a separate step.
 */
#include "game/scenes/SleeperTemplates.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/services/KYRTextLocalization.hpp"
#include "game/ui/ChoosePlayer.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "game/ui/PointerBedCanvas.hpp"
#include "game/ui/SleepBedCanvas.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The sleeper's box and pace, as the dormitory's defaults (the scene may change them).
constexpr Vec2 kSleeperBox{0.5f, 0.6f};
constexpr float kSleeperSpeed = 3.0f;
constexpr float kStepInterval = 0.3f;
constexpr Color kSkin{1.0f, 0.82f, 0.64f, 1};
constexpr Color kTrousers{0.22f, 0.27f, 0.42f, 1};

// Creates the child in the parent's own scene and places it relative to the parent; without a
// position it sits on the parent's origin.
GameObject* Child(GameObject& parent, const std::string& name, Vec3 local = {}) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(local);
    return go;
}

// Adds one picture part as a child, so it moves with the character. The parts share one sorting
// layer, and `order` alone settles their overlap: shadow 0, legs 1, body 2, hands 3, head 4.
engine::SpriteRenderer* AddPart(GameObject& parent, const std::string& name, const std::string& sprite,
                                Vec3 local, Vec2 size, int order, Color color = Color::White()) {
    GameObject* go = Child(parent, name, local);
    return go->AddComponentWith<engine::SpriteRenderer>([&](engine::SpriteRenderer& r) {
        r.sprite = {sprite};
        r.size = size;
        r.color = color;
        r.sortingLayer = engine::SortingLayer::Characters;
        r.sortingOrder = order;
    });
}

// A name that no layer carries comes back negative and becomes the empty mask instead of being
// used as a layer index. The lookup happens once, at build time, so naming the layer later does
// not change a mask already made.
engine::LayerMask MaskIfNamed(const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    return layer >= 0 ? engine::LayerMask::FromLayer(layer) : engine::LayerMask::None();
}

// A small world-space canvas standing `above` world units over the pop-up's root, `size` canvas
// units big (100 canvas units to the world unit), drawn over the room.
GameObject* PopUpCanvas(GameObject& root, Vec2 size, float above) {
    GameObject* go = Child(root, "Canvas", {0, above, 0});
    go->AddComponentWith<engine::Canvas>([&](engine::Canvas& c) {
        c.renderMode = engine::RenderMode::WorldSpace;
        c.size = size;
        c.worldUnitsPerPixel = 0.01f;
        c.sortingLayer = engine::SortingLayer::Overlay;
    });
    return go;
}

// A button filling its canvas: a coloured face, an icon at its left and a localized caption.
engine::Button* PopUpButton(GameObject& canvas, const std::string& name, const std::string& face,
                            const std::string& icon, const std::string& caption) {
    GameObject* go = Child(canvas, name);
    // The button takes its size from the canvas, so a pop-up is resized by changing the canvas
    // size alone.
    go->AddComponent<engine::RectTransform>()->Stretch();
    go->AddComponentWith<engine::Image>([&](engine::Image& img) { img.sprite = {face}; });
    auto* button = go->AddComponent<engine::Button>();
    GameObject* iconGo = Child(*go, "Icon");
    iconGo->AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {44, 0}, {60, 60});
    iconGo->AddComponentWith<engine::Image>([&](engine::Image& img) {
        img.sprite = {icon};
        // The icon and the caption lie over the button's face; neither is a raycast target, so a
        // tap on them reaches the face.
        img.raycastTarget = false;
    });
    GameObject* labelGo = Child(*go, "Label");
    // The inset of 80 keeps the caption off the icon, which sits around 44 with a width of 60.
    labelGo->AddComponent<engine::RectTransform>()->Stretch(80, 0, 8, 0);
    labelGo->AddComponentWith<engine::Label>([&](engine::Label& l) {
        l.text = caption;
        l.fontSize = 38;
        l.bold = true;
        l.raycastTarget = false;
    });
    labelGo->AddComponent<KYRTextLocalization>();
    return button;
}

void BuildOpenDoorPopUp(GameObject& root) {
    // At 0.01 world units per canvas unit, 230 by 84 becomes 2.3 by 0.84 world units in the room.
    GameObject* canvas = PopUpCanvas(root, {230, 84}, 0.9f);
    engine::Button* open = PopUpButton(*canvas, "openDoorButton", "button_green", "door", "Open");
    engine::Button* close = PopUpButton(*canvas, "closeDoorButton", "button_red", "door", "Close");
    // Both buttons stretch over the same canvas and cover each other fully, so they are useful
    // only one at a time. The component gets both references to tell them apart.
    root.AddComponentWith<OpenDoorCanvas>([&](OpenDoorCanvas& c) {
        c.openDoorButton = open;
        c.closeDoorButton = close;
    });
}

void BuildSleepBedPopUp(GameObject& root) {
    // On the bed itself: beds stand against a wall, and a button above one would sit on the wall.
    GameObject* canvas = PopUpCanvas(root, {230, 84}, 0.0f);
    engine::Button* sleep = PopUpButton(*canvas, "SleepButton", "button", "person_in_bed", "Sleep");
    // A slow pulse draws the eye to the button.
    sleep->gameObject().AddComponentWith<engine::Animator>([](engine::Animator& a) {
        a.AddState({"Pulse", engine::AnimatorEffect::Punch, 0.9f, true, 0.08f, ""});
        a.defaultState = "Pulse";
    });
    root.AddComponentWith<SleepBedCanvas>([&](SleepBedCanvas& c) { c.SleepButton = sleep; });
}

void BuildPointerBed(GameObject& root) {
    root.AddComponent<PointerBedCanvas>();
    GameObject* arrow = Child(root, "Arrow", {0, 0.95f, 0});
    arrow->AddComponentWith<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
        r.sprite = {"arrow_down"};
        r.size = {0.5f, 0.38f};
        r.color = Color::Rgb(242, 201, 76);
        r.sortingLayer = engine::SortingLayer::Effects;
    });
    // The animator sits on the arrow and not on the root: the bob moves the object that carries
    // it, and the root has to stay at the bed slot.
    arrow->AddComponentWith<engine::Animator>([](engine::Animator& a) {
        a.AddState({"Bounce", engine::AnimatorEffect::Bob, 0.8f, true, 0.15f, ""});
        a.defaultState = "Bounce";
    });
}

// One character of the sleeper: the walking component with everything it takes from its object,
// and its picture.
void BuildCharacter(GameObject& go, const SleeperLook& look) {
    go.SetTag("Player"); // the ghost's path probe recognises the sleeper by its collider's tag
    // A kinematic body is not moved by gravity or pushed back by collisions, so walls stop the
    // character only through the casts of its movement.
    go.AddComponentWith<engine::Rigidbody2D>(
        [](engine::Rigidbody2D& b) { b.bodyType = engine::RigidbodyType2D::Kinematic; });
    go.AddComponent<engine::BoxCollider2D>()->SetSize(kSleeperBox);
    go.AddComponentWith<engine::Animator>([](engine::Animator& a) {
        a.AddStandardStates();
        // Walking shows no bob here: every effect of the Animator moves or scales its own object,
        // and this object's box is the one the movement casts sweep, so a bob would push it into a
        // wall it walks along and stall it there.
        a.AddState({"walk", engine::AnimatorEffect::None, 0.5f, true, 0, ""});
    });
    // The picture reaches from the shadow's lower edge at -0.4 to the top of the head at 0.37,
    // slightly taller than the 0.6 high box. Changing the parts therefore does not change where
    // the character fits; kSleeperBox does.
    engine::SpriteRenderer* shadow = AddPart(go, "shadow", "shadow", {0, -0.32f, 0}, {0.5f, 0.16f}, 0);
    engine::SpriteRenderer* leftLeg =
        AddPart(go, "leftLeg", "bar", {-0.08f, -0.24f, 0}, {0.11f, 0.16f}, 1, kTrousers);
    engine::SpriteRenderer* rightLeg =
        AddPart(go, "rightLeg", "bar", {0.08f, -0.24f, 0}, {0.11f, 0.16f}, 1, kTrousers);
    // The shirt colour here and the head sprite below are all that a look changes; the limbs and
    // the shadow are the same for every character.
    engine::SpriteRenderer* body =
        AddPart(go, "body", "panel_light", {0, -0.06f, 0}, {0.34f, 0.26f}, 2, look.shirt);
    engine::SpriteRenderer* leftHand =
        AddPart(go, "leftHand", "circle", {-0.21f, -0.05f, 0}, {0.1f, 0.1f}, 3, kSkin);
    engine::SpriteRenderer* rightHand =
        AddPart(go, "rightHand", "circle", {0.21f, -0.05f, 0}, {0.1f, 0.1f}, 3, kSkin);
    engine::SpriteRenderer* head = AddPart(go, "head", look.head, {0, 0.16f, 0}, {0.42f, 0.42f}, 4);

    engine::TemplateRegistry& templates = engine::Context::Current().Templates();
    // Comes after the picture parts because it stores pointers to them.
    go.AddComponentWith<PersonMovement>([&](PersonMovement& m) {
        m.speed = kSleeperSpeed;
        m.timeToPlayStepSound = kStepInterval;
        m.wallLayer = MaskIfNamed(SleeperTemplatePaths::kWallLayer);
        m.doorLayer = MaskIfNamed(SleeperTemplatePaths::kDoorLayer);
        m.emptyBedLayer = MaskIfNamed(SleeperTemplatePaths::kBedLayer);
        // The three pop-ups are looked up by path at this moment, so they have to be registered
        // before a character is built.
        m.doorOpenPopUp = templates.Find(SleeperTemplatePaths::kOpenDoorPopUp);
        m.bedSleepPopUp = templates.Find(SleeperTemplatePaths::kSleepBedPopUp);
        m.pointerBedPopUp = templates.Find(SleeperTemplatePaths::kPointerBed);
        m.isHasHead = true;
        m.headSprite = head;
        m.bodySprite = body;
        m.leftHandSprite = leftHand;
        m.rightHandSprite = rightHand;
        m.leftLegSprite = leftLeg;
        m.rightLegSprite = rightLeg;
        m.shadowSprite = shadow;
        m.sleepSprite = {"person_sleep"};
    });
}

void BuildSleeper(GameObject& root) {
    root.SetTag("Player");
    root.AddComponentWith<KYRPlayer>([](KYRPlayer& p) { p.roomId = "1"; });
    std::vector<engine::Ref<PersonMovement>> characters;
    const std::vector<SleeperLook>& looks = SleeperLooks();
    // Every look is built up front, so choosing one later means switching objects on and off.
    // Character i wears look i, and ChoosePlayer receives them in that order.
    for (size_t i = 0; i < looks.size(); ++i) {
        GameObject* go = Child(root, "Person" + std::to_string(i));
        BuildCharacter(*go, looks[i]);
        characters.emplace_back(go->GetComponent<PersonMovement>());
        // Look 0 stays active, so the sleeper has a visible character before any choice is made.
        if (i > 0) go->SetActive(false);
    }
    root.AddComponentWith<ChoosePlayer>([&](ChoosePlayer& c) { c.players = characters; });
}

} // namespace

KYRPlayerBot* BuildBotSleeper(GameObject& root, const std::string& roomId, size_t look,
                              engine::Transform* outside) {
    root.SetTag("Player");
    auto* bot = root.AddComponentWith<KYRPlayerBot>([&](KYRPlayerBot& p) { p.roomId = roomId; });
    const std::vector<SleeperLook>& looks = SleeperLooks();
    GameObject* go = Child(root, "Person");
    // Wraps the index, so there may be more rooms than looks: with three looks, index 5 gives 5 %
    // 3 = 2, the third one.
    BuildCharacter(*go, looks[look % looks.size()]);
    auto* walker = go->GetComponent<PersonMovement>();
    // BuildCharacter leaves a character set up for the user; these lines turn it into a computer
    // one. They must follow it, since it fills pointerBedPopUp itself and would undo the clearing
    // below.
    walker->isBot = true;
    walker->parentTras = &root.transform();
    walker->outSideTras = outside;
    walker->pointerBedPopUp = nullptr; // no bed pointer over a computer sleeper's bed
    return bot;
}

// The list is created on the first call and lives until the program ends, so callers may keep the
// reference. It must not become empty, because callers take an index modulo its size. The order
// matters too: it is the choice order and decides which face each room gets.
const std::vector<SleeperLook>& SleeperLooks() {
    static const std::vector<SleeperLook> looks = {
        {"person_boy", Color::Rgb(76, 139, 245)},
        {"person_girl", Color::Rgb(229, 83, 140)},
        {"person_man", Color::Rgb(63, 191, 111)},
    };
    return looks;
}

void RegisterSleeperTemplates() {
    engine::TemplateRegistry& templates = engine::Context::Current().Templates();
    // The pop-ups go in before the Sleeper template, whose characters look them up while being
    // built. This order works whether a builder runs at registration or at first use.
    templates.Register(SleeperTemplatePaths::kOpenDoorPopUp, BuildOpenDoorPopUp);
    templates.Register(SleeperTemplatePaths::kSleepBedPopUp, BuildSleepBedPopUp);
    templates.Register(SleeperTemplatePaths::kPointerBed, BuildPointerBed);
    templates.Register(SleeperTemplatePaths::kSleeper, BuildSleeper);
}

void ConnectSleeperJoystick(engine::GameObject& sleeper, engine::Joystick* joystick) {
    // The `true` includes inactive objects. Without it only the first character would get the
    // joystick, and a look chosen later could not be steered.
    for (PersonMovement* m : sleeper.GetComponentsInChildren<PersonMovement>(true))
        m->variableJoystick = joystick;
}
