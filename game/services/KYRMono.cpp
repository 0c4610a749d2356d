/*
 * Delays an action in a coroutine, whose by-value parameter keeps the action alive across the
 * wait.
 */
#include "game/services/KYRMono.hpp"

void KYRMono::DoItAfter(float after, std::function<void()> action) {
    StartRoutine(EnumDoItAfter(after, std::move(action)));
}

engine::Routine KYRMono::EnumDoItAfter(float after, std::function<void()> action) {
    co_await engine::WaitForSeconds(after);
    if (action) action();
}
