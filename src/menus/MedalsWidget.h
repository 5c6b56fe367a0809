#pragma once
// The pair of medals a row can show: fast solve and flawless, each shown or hidden on its own.
//
// Template parts: "fastSolveMedal" and "flawlessMedal".
#include "menus/ListViewWidget.h"

class MedalsWidget : public ListViewWidget {
public:
    const char* KindName() const override { return "MedalsWidget"; }
    void Awake() override { Bind(); }

    MedalsWidget& ShowFastSolveMedal();
    MedalsWidget& HideFastSolveMedal();
    MedalsWidget& ShowFlawlessMedal();
    MedalsWidget& HideFlawlessMedal();

    platform::GameObject* FastSolveMedal() { Bind(); return _fastSolveMedal; }
    platform::GameObject* FlawlessMedal() { Bind(); return _flawlessMedal; }

private:
    void Bind();
    static void Shown(platform::GameObject* medal, bool shown);

    platform::GameObject* _fastSolveMedal = nullptr;
    platform::GameObject* _flawlessMedal = nullptr;
    bool _bound = false;
};
