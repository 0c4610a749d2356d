#pragma once
// The marker on every scene object made by the object pool: which template it came from, whether
// it is handed out, and whether a timed return to the pool is pending.

#include "engine/core/Object.hpp"
#include "game/services/KYRMono.hpp"

class KYRPoolingGameManager;

class KYRPoolingGameItem : public KYRMono {
public:
    ENGINE_COMPONENT(KYRPoolingGameItem, KYRMono)

    int key = 0;                      // identity number of the template (engine::Template::id)
    bool isUsing = false;             // handed out and not yet returned
    bool isWaitingForDestroy = false; // a timed return is pending

    // Returns the object to the pool `after` seconds of scaled time from now. Cancels a return
    // scheduled earlier (the latest call wins). The pending return lives in a routine of this
    // marker, so returning the object early (which deactivates it) cancels it.
    void DestroyAfter(float after);
    // Returns at once every active marker of this subtree (itself included) that is in use with a
    // timed return pending; deepest first, so no object is re-parented out of an inactive branch.
    void DestroyAllChildIfNeed();

    void Inspect(engine::Inspector& in) override;

private:
    friend class KYRPoolingGameManager;
    void DestroyIfNeed();
};
