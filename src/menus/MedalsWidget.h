#pragma once
// The pair of medals a row can show: fast solve and flawless, each shown or hidden on its own.
//
// The template hands it "fastSolveMedal" and "flawlessMedal".
#include "menus/ListViewWidget.h"

class MedalsWidget : public ListViewWidget {
public:
    struct Parts {
        platform::GameObject* fastSolveMedal = nullptr;
        platform::GameObject* flawlessMedal = nullptr;
    };

    explicit MedalsWidget(const Parts& parts) : _fastSolveMedal(parts.fastSolveMedal), _flawlessMedal(parts.flawlessMedal) {}
    const char* KindName() const override { return "MedalsWidget"; }

    MedalsWidget& ShowFastSolveMedal();
    MedalsWidget& HideFastSolveMedal();
    MedalsWidget& ShowFlawlessMedal();
    MedalsWidget& HideFlawlessMedal();

    platform::GameObject* FastSolveMedal() { return _fastSolveMedal; }
    platform::GameObject* FlawlessMedal() { return _flawlessMedal; }

private:
    static void Shown(platform::GameObject* medal, bool shown);

    platform::GameObject* _fastSolveMedal = nullptr;
    platform::GameObject* _flawlessMedal = nullptr;
};
