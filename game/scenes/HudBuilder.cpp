#include "game/scenes/HudBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/scenes/PanelWidgets.hpp"
#include "game/ui/AwakeButton.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/Imcomex2Button.hpp"
#include "game/ui/PauseButton.hpp"

namespace {

using engine::Vec2;
using namespace widgets;

// The column ends above the bottom strip where a banner advertisement shows (100 canvas units).
constexpr Vec2 kSideButton{136, 136};
constexpr float kSideX = -84;                              // from the right edge
constexpr float kSideXInset = 84;                          // the side column's centre from the right edge
constexpr float kMessageX = 285, kMessageW = 550;          // the message strip, left of the side column
constexpr float kSideY[] = {-190, -344, -498};             // from the bottom edge, lowest first
constexpr engine::Color kDial{0.02f, 0.03f, 0.08f, 0.62f}; // the cooldown overlay

// A side button: its picture in the upper part and a small caption along the bottom.
engine::Button* SideButton(engine::Transform& root, const std::string& name, const std::string& sprite,
                           const std::string& icon, const std::string& caption, int slot) {
    engine::Button* b = ButtonNode(root, name, sprite, {1, 1}, {kSideX, kSideY[slot]}, kSideButton);
    if (!icon.empty()) Picture(b->transform(), "Icon", icon, {0.5f, 0.5f}, {0, -14}, {76, 76});
    if (!caption.empty())
        Text(b->transform(), "Caption", caption, {0.5f, 1}, {0, -20}, {130, 34}, 22, kText, true, true);
    return b;
}

// A radial dial over the whole button, dark while the cooldown runs.
engine::Image* Dial(engine::Transform& button, const std::string& name) {
    engine::GameObject* go = Stretched(button, name);
    auto* dial = go->AddComponent<engine::Image>();
    dial->sprite = {"circle"};
    dial->color = kDial;
    dial->fillMethod = engine::FillMethod::Radial360;
    dial->raycastTarget = false;
    return dial;
}

} // namespace

GamePlayPanel* BuildGamePlayPanel(engine::Transform& canvas, bool isGhost, engine::GameObject* exitPanel) {
    engine::GameObject* root = Stretched(canvas, "GamePlayPanel");
    engine::Transform& r = root->transform();

    // The screen is shared with the sleeper's room, which the camera frames in the rest of it: the
    // messages take the strip below the top bar, left of the side column; the wave counter and the
    // opening countdown head the side column, whose buttons end above the banner strip.
    engine::Image* pill = Box(r, "WavePill", {1, 0}, {-kSideXInset, 172}, {140, 60});
    Picture(pill->transform(), "Icon", "ghost0", {0, 0.5f}, {24, 0}, {36, 36});
    engine::Label* wave =
        Text(pill->transform(), "ghostPlayCountText", "", {0.5f, 0.5f}, {16, 0}, {100, 52}, 28, kText, true);
    if (isGhost) pill->gameObject().SetActive(false); // the second mode counts no waves

    // Notifications: the ghost's above the person line; neither catches the pointer.
    engine::Image* noti = Box(r, "ghostNotiContainer", {0, 0}, {kMessageX, 172}, {kMessageW, 68});
    noti->color = {1.0f, 0.55f, 0.55f, 1};
    noti->raycastTarget = false;
    Text(noti->transform(), "Text", "", {0.5f, 0.5f}, {0, 0}, {kMessageW - 20, 60}, 32, kTextGold, true);
    noti->gameObject().SetActive(false);

    engine::Label* person = Text(r, "personNotiText", "", {0, 0}, {kMessageX, 254}, {kMessageW, 84}, 26,
                                 {1.0f, 0.95f, 0.82f, 1}, true);
    person->gameObject().SetActive(false);

    engine::Image* countDown = Box(r, "CountDownPanel", {1, 0}, {-kSideXInset, 278}, {128, 128});
    countDown->raycastTarget = false;
    engine::Label* countDownText =
        Text(countDown->transform(), "countDownText", "", {0.5f, 0.5f}, {0, 0}, {120, 112}, 72, kText, true);
    countDown->gameObject().SetActive(false);

    // Side buttons.
    engine::Button* x2 = SideButton(r, "AdsIncomeX2Button", "button_yellow", "", "", 1);
    engine::Transform& x2t = x2->transform();
    engine::Image* x2Coin = Picture(x2t, "coinImage", "coin", {0.5f, 0.5f}, {-30, -20}, {64, 64});
    engine::Image* x2Arrow = Picture(x2t, "arrowImage", "upgrade", {0.5f, 0.5f}, {34, -30}, {44, 44});
    engine::Label* x2Text = Text(x2t, "text", "x2", {0.5f, 0.5f}, {0, 38}, {130, 54}, 44, kText, true);
    engine::Image* x2Ads = AdBadge(x2t);
    // The time left, on a dark plate over the dimmed button while the doubler runs.
    engine::Image* x2Plate = Box(x2t, "timeLeft", {0.5f, 0.5f}, {0, 0}, {124, 64});
    x2Plate->color = {0.05f, 0.06f, 0.12f, 1};
    x2Plate->raycastTarget = false;
    engine::Label* x2Left =
        Text(x2Plate->transform(), "timeLeftText", "", {0.5f, 0.5f}, {0, 0}, {116, 56}, 38, kTextGold, true);
    x2Plate->gameObject().SetActive(false);
    x2->gameObject().AddComponentWith<Imcomex2Button>([&](Imcomex2Button& look) {
        look.coinImage = x2Coin;
        look.text = x2Text;
        look.arrowImage = x2Arrow;
        look.adsImage = x2Ads;
        look.timeLeftText = x2Left;
    });

    engine::Button* service = nullptr;
    engine::Image* serviceDial = nullptr;
    engine::Label* serviceCount = nullptr;
    engine::Button* gift = nullptr;
    engine::Label* giftText = nullptr;
    engine::Button* awake = nullptr;
    engine::Button* upgradeGhost = nullptr;
    if (!isGhost) {
        service = SideButton(r, "serviceButton", "button_green", "fix", "Service", 0);
        serviceDial = Dial(service->transform(), "serviceImageChild");
        serviceDial->gameObject().SetActive(false);
        serviceCount = Text(service->transform(), "serviceCountText", "", {0.5f, 0.5f}, {0, 0}, {140, 90}, 60,
                            kText, true);
        serviceCount->gameObject().SetActive(false);

        // The gift's amount and its word ("60 monedas") may need two lines: a smaller picture
        // higher up leaves them room inside the button.
        gift = SideButton(r, "AdsPlusCoinButton", "button", "", "", 2);
        Picture(gift->transform(), "Icon", "gift", {0.5f, 0.5f}, {0, -22}, {68, 68});
        giftText = Text(gift->transform(), "adsPlusCoinText", "", {0.5f, 1}, {0, -30}, {132, 56}, 22,
                        kTextGold, true);
        AdBadge(gift->transform());
    } else {
        awake = SideButton(r, "AwakeButton", "button", "", "Awake", 0);
        engine::Transform& at = awake->transform();
        engine::Image* awakeImage = Picture(at, "awakeImage", "star", {0.5f, 0.5f}, {0, -16}, {84, 84});
        engine::Image* circle = Dial(at, "circleImage");
        engine::Image* ads = AdBadge(at);
        circle->gameObject().SetActive(false);
        ads->gameObject().SetActive(false);
        awake->gameObject().AddComponentWith<AwakeButton>([&](AwakeButton& look) {
            look.awakeImage = awakeImage;
            look.circleImage = circle;
            look.adsImage = ads;
        });
        upgradeGhost = SideButton(r, "UpgradeGhostButton", "button_green", "upgrade", "Upgrade", 2);
    }

    // The pause overlay covers the HUD's buttons and, catching every tap, the world; only the top bar
    // (built after it, so above it) stays in reach: its pause button resumes, its exit button leaves.
    engine::Image* paused = Backdrop(r, "PausePanel");
    engine::Transform& pt = paused->transform();
    Text(pt, "Title", "Paused", {0.5f, 0.5f}, {0, -140}, {600, 110}, 80, kText, true, true);
    engine::Button* resume =
        CaptionButton(pt, "resumeButton", "button_green", "Resume", {0.5f, 0.5f}, {0, 40}, {360, 120}, 44);
    paused->gameObject().SetActive(false);

    // Top bar, last: above the pause overlay.
    engine::Image* bar = Box(r, "TopBar", {0.5f, 0}, {0, 70}, {700, 116});
    engine::Transform& b = bar->transform();
    Picture(b, "CoinIcon", "coin", {0, 0.5f}, {48, 0}, {60, 60});
    engine::Label* coins = Text(b, "coinCountText", "0", {0, 0.5f}, {150, 0}, {130, 64}, 40, kTextGold, true,
                                false, engine::TextAlign::Left);
    engine::Label* energy = nullptr;
    if (!isGhost) {
        Picture(b, "EnergyIcon", "energy", {0, 0.5f}, {258, 0}, {60, 60});
        energy = Text(b, "energyCountText", "0", {0, 0.5f}, {360, 0}, {130, 64}, 40, kText, true, false,
                      engine::TextAlign::Left);
    }
    engine::Button* pause = ButtonNode(b, "pauseButton", "button_grey", {1, 0.5f}, {-158, 0}, {92, 92});
    engine::Image* pauseImage =
        Picture(pause->transform(), "imagePauseBtn", "pause", {0.5f, 0.5f}, {0, 0}, {60, 60});
    pause->gameObject().AddComponentWith<PauseButton>([&](PauseButton& p) {
        p.imagePauseBtn = pauseImage;
        p.spritePauses = {{"pause"}, {"play"}};
    });
    engine::Button* exit = ButtonNode(b, "exitButton", "button_red", {1, 0.5f}, {-56, 0}, {92, 92});
    Picture(exit->transform(), "Icon", "home", {0.5f, 0.5f}, {0, 0}, {60, 60});

    return root->AddComponentWith<GamePlayPanel>([&](GamePlayPanel& p) {
        p.isGhost = isGhost;
        p.roomId = isGhost ? "-1" : "1";
        p.exitButton = exit;
        p.pauseButton = pause;
        p.AdsIncomeX2Button = x2;
        p.coinCountText = coins;
        p.energyCountText = energy;
        p.exitPanel = exitPanel;
        p.AdsPlusCoinButton = gift;
        p.adsPlusCoinText = giftText;
        p.serviceButton = service;
        p.serviceCountText = serviceCount;
        p.serviceImageChild = serviceDial;
        p.CountDownPanel = &countDown->gameObject();
        p.countDownText = countDownText;
        p.personNotiText = person;
        p.ghostNotiContainer = &noti->gameObject();
        p.ghostPlayCountText = wave;
        p.AwakeButton = awake;
        p.UpgradeGhostButton = upgradeGhost;
        p.pausePanel = &paused->gameObject();
        p.resumeButton = resume;
    });
}
