#pragma once
// The program-wide slot of an interface through which a lower layer reaches the screens above it
// (`MatchScreens`, `ItemScreens`, `HeartScreens`): the ui layer installs its implementation once per program;
// until then, and in programs built without screens, `None` answers.
template <class Screens, class None> class InstalledScreens {
public:
    static Screens& Get() {
        static None none;
        Screens* ui = Slot();
        return ui ? *ui : none;
    }
    static void Install(Screens* ui) { Slot() = ui; }

private:
    static Screens*& Slot() {
        static Screens* ui = nullptr;
        return ui;
    }
};
