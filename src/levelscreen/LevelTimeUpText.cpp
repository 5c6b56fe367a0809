#include "levelscreen/LevelTimeUpText.h"

#include "levelscreen/LevelScreenParts.h"

// Time-up greys the screen first; the banner is moved above the overlay so that the grey dims the
// puzzle and not the news. The next popup or fade puts the drawing order back.
void LevelTimeUpText::Show() {
    if (gameObject().ActiveSelf()) return;
    gameObject().SetActive(true);
    gameObject().SetAsLastSibling();
    if (_animator) _animator->SetTrigger(POP_OUT);
}

void LevelTimeUpText::Hide() {
    if (gameObject().ActiveSelf()) gameObject().SetActive(false);
}

platform::Text* LevelTimeUpText::TextUi() {
    return _text;
}
