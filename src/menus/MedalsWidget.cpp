#include "menus/MedalsWidget.h"

void MedalsWidget::Bind() {
    if (_bound) return;
    _bound = true;
    _fastSolveMedal = gameObject().FindDescendant("fastSolveMedal");
    _flawlessMedal = gameObject().FindDescendant("flawlessMedal");
}

void MedalsWidget::Shown(platform::GameObject* medal, bool shown) {
    if (medal) medal->SetActive(shown);
}

MedalsWidget& MedalsWidget::ShowFastSolveMedal() {
    Bind();
    Shown(_fastSolveMedal, true);
    return *this;
}

MedalsWidget& MedalsWidget::HideFastSolveMedal() {
    Bind();
    Shown(_fastSolveMedal, false);
    return *this;
}

MedalsWidget& MedalsWidget::ShowFlawlessMedal() {
    Bind();
    Shown(_flawlessMedal, true);
    return *this;
}

MedalsWidget& MedalsWidget::HideFlawlessMedal() {
    Bind();
    Shown(_flawlessMedal, false);
    return *this;
}
