#pragma once
// One row of a list screen: a rounded button whose widgets sit side by side, left to right in the
// order they were added. Three slots remember the row's preview, main text and right-hand widget so
// that the list can find them again (to move a tick, say) without searching the row.
//
// The row's own object carries its background Image, its Button and its HorizontalLayoutGroup; it is
// named after its Id once one is set, so a row can be found (and tapped) by the key it stands for.
#include <functional>
#include <string>

#include "menus/ListViewWidget.h"
#include "platform/Behaviour.h"
#include "platform/UI.h"
#include "services/PrefabManager.h"
#include "services/S.h"

class ListViewButton : public platform::Behaviour {
public:

    const char* KindName() const override { return "ListViewButton"; }
    void Awake() override { Bind(); }

    ListViewButton& Id(std::string id);
    const std::string& Id() const { return _id; }

    ListViewButton& Icon(ListViewWidget* widget) { _icon = widget; return *this; }
    ListViewButton& Text(ListViewWidget* widget) { _text = widget; return *this; }
    ListViewButton& Action(ListViewWidget* widget) { _action = widget; return *this; }
    // The slot's widget when it is of the kind asked for, else nullptr.
    template <class T = ListViewWidget>
    T* Icon() const { return dynamic_cast<T*>(_icon); }
    template <class T = ListViewWidget>
    T* Text() const { return dynamic_cast<T*>(_text); }
    template <class T = ListViewWidget>
    T* Action() const { return dynamic_cast<T*>(_action); }

    platform::HorizontalLayoutGroup* Layout() { Bind(); return _layout; }
    platform::Button* ButtonUi() { Bind(); return _button; }
    platform::Image* ButtonContainer() { Bind(); return _buttonContainer; }

    // Adds a handler that plays the button sound and then runs action; earlier handlers stay.
    ListViewButton& OnClick(std::function<void()> action);
    ListViewButton& RemoveOnClickListeners();
    // Greyed and deaf to taps, or back to normal.
    ListViewButton& Disabled();
    ListViewButton& Enable();

    // A widget of that template role as the row's next child, so it lands right of the ones before;
    // nullptr when the role has no usable template.
    template <class W>
    W* AddWidget(PrefabRole role) {
        return S::PrefabManager()->SpawnAs<W>(role, &gameObject());
    }

private:
    void Bind();

    platform::Image* _buttonContainer = nullptr;
    platform::Button* _button = nullptr;
    platform::HorizontalLayoutGroup* _layout = nullptr;
    std::string _id;
    ListViewWidget* _icon = nullptr;
    ListViewWidget* _text = nullptr;
    ListViewWidget* _action = nullptr;
    bool _bound = false;
};
