/*
 * Switches each medal object on or off without touching the other; a medal the template left out
 * is skipped, and the returned reference lets calls chain.
 */
#include "menus/MedalsWidget.h"

void MedalsWidget::Shown(platform::GameObject* medal, bool shown) {
    if (medal) medal->SetActive(shown);
}

MedalsWidget& MedalsWidget::ShowFastSolveMedal() {
    Shown(_fastSolveMedal, true);
    return *this;
}

MedalsWidget& MedalsWidget::HideFastSolveMedal() {
    Shown(_fastSolveMedal, false);
    return *this;
}

MedalsWidget& MedalsWidget::ShowFlawlessMedal() {
    Shown(_flawlessMedal, true);
    return *this;
}

MedalsWidget& MedalsWidget::HideFlawlessMedal() {
    Shown(_flawlessMedal, false);
    return *this;
}
