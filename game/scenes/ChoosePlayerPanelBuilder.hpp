#pragma once
// Builds the first mode's character selection on a portrait (720 x 1280) screen-space canvas: a
// dimmed screen with a window titled "Choose your character", one choice card per character of
// `choosePlayer` (up to three per row; the first marked "Free") and, over every later card, an ad
// button ("Watch Ad") that unlocks it. `content` (the dim and the window) starts hidden, fades in
// when the panel shows it and has "Hide"; the cards play "ButtonClickAnim" when tapped. Each card is
// bound to ChoosePlayerOnClick and each ad button to ChooseAdsOnClick with its index.
//
// The panel's object is active, so the selection opens as soon as the object wakes (in a scene
// builder: when the scene is complete). `choosePlayer`'s characters must be set first: their heads
// give the cards' pictures.
namespace engine {
class Transform;
}
class ChooseGhost;
class ChooseGhostPanel;
class ChoosePlayer;
class ChoosePlayerPanel;

ChoosePlayerPanel* BuildChoosePlayerPanel(engine::Transform& canvas, ChoosePlayer& choosePlayer);
// The second mode's ghost-look selection, the same way: one card per look of `chooseGhost` (its
// picture from the look's sprite), titled "Choose your ghost", the taps bound to ChooseGhostOnClick /
// ChooseGhostAdsOnClick.
ChooseGhostPanel* BuildChooseGhostPanel(engine::Transform& canvas, ChooseGhost& chooseGhost);
