/*
 * Checks how the view manager switches panels, by recording the order of the calls it makes on
 * them. Test panels append "id.Method" to a log that the fixture owns and shares through a global
 * pointer. Tests add the panels first, hand them to Manager, and run a frame so the starting view
 * is shown; after that they switch through the static functions and compare the log. Many clear
 * the log first, so that only the calls of the switch under test are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "game/ui/KYRResourceView.hpp"
#include "game/ui/KYRView.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "support/EngineFixture.hpp"

namespace {

// Points to the running fixture's log, or is null. The fixture's destructor clears it before the
// log member is destroyed and before the base fixture is torn down, so a panel called that late
// records nothing instead of writing to a dead vector.
std::vector<std::string>* g_log = nullptr;

// Notes the calls in order. Hide and Show also pass on to KYRView, because the tests check that
// the object is really switched on and off; the other three only record.
struct Panel : KYRView {
    ENGINE_COMPONENT(Panel, KYRView)
    std::string id;
    void Note(const char* what) {
        if (g_log) g_log->push_back(id + "." + what);
    }
    void InitView() override { Note("InitView"); }
    void WillHide() override { Note("WillHide"); }
    void Hide() override {
        Note("Hide");
        KYRView::Hide();
    }
    void WillShow() override { Note("WillShow"); }
    void Show() override {
        Note("Show");
        KYRView::Show();
    }
};
// Derives from Panel, so a search for Panel matches it too. The lookup tests depend on that.
struct OtherPanel : Panel {
    ENGINE_COMPONENT(OtherPanel, Panel)
};
// A known component type that no test adds to the scene, for the case where a search finds
// nothing.
struct UnusedPanel : Panel {
    ENGINE_COMPONENT(UnusedPanel, Panel)
};

using Log = std::vector<std::string>;

class ViewManagement : public test::EngineFixture {
protected:
    ViewManagement() { g_log = &log; }
    ~ViewManagement() override { g_log = nullptr; }

    // The id is set in the setup callback, so it is in place before the manager can call the
    // panel. Panels start inactive by default, which makes the effect of Show visible.
    template <class T = Panel> T* AddPanel(const std::string& id, bool active = false) {
        engine::GameObject* go = Make(id);
        T* p = go->AddComponentWith<T>([&](T& v) { v.id = id; });
        go->SetActive(active);
        return p;
    }
    // Fills in the fields during setup, so the manager has its views and starting view when its
    // first frame runs. A null starting view is allowed and leaves no panel current.
    void Manager(KYRView* starting, std::vector<KYRView*> views) {
        manager = Make("Views")->AddComponentWith<KYRViewManagement>([&](KYRViewManagement& m) {
            m._startingView = starting;
            for (KYRView* v : views)
                m._views.emplace_back(v);
        });
    }

    Log log;
    KYRViewManagement* manager = nullptr;
};

TEST_F(ViewManagement, FirstSwitchInitialisesAndShowsWithoutHidingAnything) {
    Panel* start = AddPanel("S");
    Manager(start, {start});
    Frames(1);
    // No WillHide or Hide: there was no current panel to put away.
    EXPECT_EQ(log, (Log{"S.InitView", "S.WillShow", "S.Show"}));
    EXPECT_TRUE(start->gameObject().activeSelf());
    EXPECT_EQ(manager->_currentView.Get(), start);
}

TEST_F(ViewManagement, SwitchHidesTheCurrentPanelAndInitialisesEachPanelOnce) {
    Panel* a = AddPanel("A");
    OtherPanel* b = AddPanel<OtherPanel>("B");
    Manager(a, {a, b});
    Frames(1);
    log.clear();
    // Picks the panel by type. The false means the panel being left is not remembered, which is
    // why the history is still empty at the end.
    KYRViewManagement::Show<OtherPanel>(false);
    EXPECT_EQ(log, (Log{"A.WillHide", "A.Hide", "B.InitView", "B.WillShow", "B.Show"}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    log.clear();
    KYRViewManagement::Show(a, false);
    KYRViewManagement::Show(b, false);
    EXPECT_EQ(log, (Log{"B.WillHide", "B.Hide", "A.WillShow", "A.Show", "A.WillHide", "A.Hide", "B.WillShow",
                        "B.Show"}))
        << "InitView runs once per panel";
    EXPECT_TRUE(manager->_history.empty());
}

TEST_F(ViewManagement, NeverInitialisedCurrentPanelIsInitialisedBeforeItIsHidden) {
    Panel* a = AddPanel("A");
    Panel* b = AddPanel("B");
    Manager(nullptr, {a, b});
    Frames(1);
    // Makes B current by hand, going around Show, so B has never been initialised. The manager has
    // to catch up on InitView before it may call WillHide.
    manager->_currentView = b;
    KYRViewManagement::Show(a, false);
    EXPECT_EQ(log, (Log{"B.InitView", "B.WillHide", "B.Hide", "A.InitView", "A.WillShow", "A.Show"}));
}

TEST_F(ViewManagement, ShowingTheCurrentPanelAgainWithRememberPushesIt) {
    Panel* a = AddPanel("A");
    Manager(a, {a});
    Frames(1);
    log.clear();
    // The current panel is not skipped as already shown: it is hidden, shown again and pushed, so
    // the history then holds the very panel that is current.
    KYRViewManagement::Show(a, true);
    EXPECT_EQ(log, (Log{"A.WillHide", "A.Hide", "A.WillShow", "A.Show"}));
    ASSERT_EQ(manager->_history.size(), 1u);
    EXPECT_EQ(manager->_history[0].Get(), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(ViewManagement, ShowLastGoesBackWithoutRemembering) {
    Panel* a = AddPanel("A");
    Panel* b = AddPanel("B");
    Panel* c = AddPanel("C");
    Manager(a, {a, b, c});
    Frames(1);
    KYRViewManagement::ShowLast();
    EXPECT_EQ(manager->_currentView.Get(), a) << "an empty history does nothing";
    KYRViewManagement::Show(b, true); // pushes A
    KYRViewManagement::Show(c, true); // pushes B
    log.clear();
    // The history is A, B. B is taken off the end and shown, and C is not pushed in its place, so
    // only A remains and a second step back would reach it.
    KYRViewManagement::ShowLast();
    EXPECT_EQ(log, (Log{"C.WillHide", "C.Hide", "B.WillShow", "B.Show"}));
    EXPECT_EQ(manager->_currentView.Get(), b);
    ASSERT_EQ(manager->_history.size(), 1u);
    EXPECT_EQ(manager->_history[0].Get(), a);
}

TEST_F(ViewManagement, GetViewFindsInactivePanelsByTypeAndNothingForOthers) {
    Panel* a = AddPanel("A");
    OtherPanel* b = AddPanel<OtherPanel>("B");
    Manager(a, {a, b});
    // No frame has run yet: the lookup needs only the manager and its list, not a started or
    // active panel.
    EXPECT_EQ(KYRViewManagement::GetView<OtherPanel>(), b);
    EXPECT_EQ(KYRViewManagement::GetView<Panel>(), a) << "the first in array order";
    EXPECT_EQ(KYRViewManagement::GetView<UnusedPanel>(), nullptr);
    log.clear();
    // With no panel of that type the current one is left alone, so not even a WillHide is logged.
    KYRViewManagement::Show<UnusedPanel>(false);
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewManagement, ShowByTypeNameSwitchesToEveryPanelOfThatTypeOrBelowIt) {
    Panel* a = AddPanel("A");
    OtherPanel* b = AddPanel<OtherPanel>("B");
    Manager(a, {a, b});
    Frames(1);
    log.clear();
    // A is current and gets pushed, which makes the history one long. The switch to both panels
    // below passes false and adds nothing.
    KYRViewManagement::ShowType("OtherPanel", true);
    EXPECT_EQ(manager->_currentView.Get(), b);
    ASSERT_EQ(manager->_history.size(), 1u);
    KYRViewManagement::ShowType("Panel", false); // A, then B (a Panel too): B stays current
    EXPECT_EQ(log, (Log{"A.WillHide", "A.Hide", "B.InitView", "B.WillShow", "B.Show", "B.WillHide", "B.Hide",
                        "A.WillShow", "A.Show", "A.WillHide", "A.Hide", "B.WillShow", "B.Show"}));
    EXPECT_EQ(manager->_currentView.Get(), b);
    // An unknown name pushes nothing even though remembering is asked for; the size stays 1.
    KYRViewManagement::ShowType("NoSuchPanel", true);
    EXPECT_EQ(manager->_history.size(), 1u);
}

TEST_F(ViewManagement, SecondManagerRemovesItselfAndLeavesTheFirstInCharge) {
    Panel* a = AddPanel("A");
    Manager(a, {a});
    KYRViewManagement* first = manager;
    engine::GameObject* second = Make("Views2");
    // The raw pointer cannot be asked whether its object still exists. The Ref turns false once
    // the object is destroyed, which the frame below gives time for.
    engine::Ref<engine::GameObject> ref(second);
    second->AddComponent<KYRViewManagement>();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(KYRViewManagement::Instance(), first);
}

} // namespace
