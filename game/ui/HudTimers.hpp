#pragma once
// The door-service and income-doubler logic that both match HUDs run (GamePlayPanel and its simpler
// sister GamePlayPanelMode2): per-frame timers and the rewards of the doubler and the coin gift.
// `Panel` has the fields of the same names (timeToUnableService, timeToServiceDoorTemp,
// timeToServiceDoor, isServiceButtonClicked, serviceImageChild, serviceCountText,
// timeToUnableIncome, coinPlus, kServiceCooldown, kIncomeSeconds, kCoinPlusLimit) and the steps
// ServiceDial, SetServiceHandler, IncomeLook, SetIncomeHandler and RefreshCoinPlusText; it declares
// HudTimers a friend. Times are scaled seconds, -1 meaning idle.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/ui/Imcomex2Button.hpp"

struct HudTimers {
    // The doubler button's on or off look; the button's look component, or nullptr without one.
    template <class Panel> static Imcomex2Button* ShowIncomeLook(Panel& p, bool active) {
        engine::Button* b = p.AdsIncomeX2Button.Get();
        Imcomex2Button* look = b ? b->gameObject().GetComponent<Imcomex2Button>() : nullptr;
        if (!look) return nullptr;
        if (active)
            look->AdsIncomeX2ButtonIsOn();
        else
            look->AdsIncomeX2ButtonIsOff();
        return look;
    }

    template <class Panel> static void Service(Panel& p, float dt) {
        if (p.timeToUnableService == -1) {
            p.ServiceDial(false);
            p.SetServiceHandler(true);
            p.timeToServiceDoorTemp = p.timeToServiceDoor;
            return;
        }
        p.timeToUnableService -= dt;
        p.timeToServiceDoorTemp -= dt;
        p.isServiceButtonClicked = p.timeToServiceDoorTemp > 0;
        if (engine::Image* dial = p.serviceImageChild.Get())
            dial->fillAmount = p.timeToUnableService / Panel::kServiceCooldown;
        // Whole seconds, cut toward zero.
        if (engine::Label* l = p.serviceCountText.Get())
            l->text = std::to_string(static_cast<int>(p.timeToUnableService));
        p.SetServiceHandler(false);
        if (p.timeToUnableService <= 0) {
            p.isServiceButtonClicked = false;
            p.timeToUnableService = -1;
            p.SetServiceHandler(true);
        }
    }

    // `player`: the one the doubler works on, or nullptr.
    template <class Panel> static void Income(Panel& p, float dt, KYRPlayer* player) {
        if (p.timeToUnableIncome != -1) {
            p.timeToUnableIncome -= dt;
            p.IncomeLook(false);
            if (player) player->playerSetting.x2Coin = 2;
            p.SetIncomeHandler(false);
            if (p.timeToUnableIncome > 0) return;
            p.timeToUnableIncome = -1;
            p.SetIncomeHandler(true);
        }
        // Idle, including the frame in which the doubler ran out.
        p.IncomeLook(true);
        if (player) player->playerSetting.x2Coin = 1;
    }

    template <class Panel> static void IncomeReward(Panel& p, KYRPlayer* player) {
        p.IncomeLook(false);
        p.timeToUnableIncome = Panel::kIncomeSeconds;
        p.SetIncomeHandler(false);
        if (player) player->playerSetting.x2Coin = 2;
    }

    template <class Panel> static void GiftReward(Panel& p, KYRPlayer* player) {
        if (!player) return;
        player->AddMoney(p.coinPlus);
        if (p.coinPlus <= Panel::kCoinPlusLimit) {
            p.coinPlus *= 2;
            p.RefreshCoinPlusText();
        }
    }
};
