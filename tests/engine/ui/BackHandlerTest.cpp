/*
 * Checks how a back press travels through the active, enabled handlers: from the last one made to
 * the first, stopping at the one that returns true. The probes share one log, which shows both who
 * was asked and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.hpp"
#include "engine/ui/BackHandler.hpp"

namespace {

// Records the presses it is offered and takes them while `takes`.
class BackProbe : public engine::Component, public engine::BackHandler {
public:
    ENGINE_COMPONENT(BackProbe, engine::Component)
    bool takes = true;
    // Must be set before a press arrives, because OnBack uses it unchecked. Probe does so.
    std::vector<std::string>* log = nullptr;
    bool OnBack() override {
        // The name is written before the answer is given, so refused offers show up in the log
        // too.
        log->push_back(gameObject().name());
        return takes;
    }
};

class BackPress : public test::UiScene {
protected:
    BackProbe* Probe(const std::string& name, bool takes) {
        auto* p = Make(name)->AddComponent<BackProbe>();
        p->takes = takes;
        p->log = &log;
        return p;
    }
    void PressBack() {
        // The press is delivered during the next frame, so the log can be read once this returns.
        input().PressBack();
        Frames(1);
    }
    std::vector<std::string> log;
};

TEST_F(BackPress, GoesToTheLastHandlerFirstUntilOneTakesItOncePerPress) {
    Probe("first", true);
    BackProbe* second = Probe("second", false);
    BackProbe* third = Probe("third", true);
    Frames(1);
    EXPECT_TRUE(log.empty()) << "no press, no offer";
    PressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"third"}));
    log.clear();
    third->gameObject().SetActive(false);
    PressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"})) << "an inactive handler is skipped";
    log.clear();
    second->SetEnabled(false);
    engine::Time::SetTimeScale(0);
    PressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "while paused too";
    engine::Time::SetTimeScale(1);
}

} // namespace
