#include "services/FloatingText.h"

#include "platform/Camera.h"

using platform::GameObject;

namespace {

// The layer of the current scene; it goes with the scene, and forgets itself as it goes.
class WorldTextLayer : public platform::Behaviour {
public:
    static inline WorldTextLayer* current = nullptr;
    WorldTextLayer() { current = this; }
    ~WorldTextLayer() override {
        if (current == this) current = nullptr;
    }
};

GameObject& WorldTextCanvas() {
    if (WorldTextLayer::current && !WorldTextLayer::current->gameObject().Destroyed())
        return WorldTextLayer::current->gameObject();
    GameObject& canvas = GameObject::Create(FloatingText::WORLD_TEXT_CANVAS);
    canvas.transform().HasRect(true);
    canvas.AddComponent<platform::Canvas>().SortOrder(FloatingText::WORLD_TEXT_SORT_ORDER);
    canvas.AddComponent<WorldTextLayer>();
    return canvas;
}

}  // namespace

void FloatingText::Awake() { Bind(); }

void FloatingText::Bind() {
    if (_bound) return;
    _bound = true;
    _animator = gameObject().GetComponent<platform::Animator>();
    _text = gameObject().GetComponentInChildren<platform::Text>(true);
}

void FloatingText::Start() {
    if (!_attached) WorldPosition(transform().Position());
}

void FloatingText::Update() { Follow(); }

FloatingText& FloatingText::WorldPosition(platform::Vec3 world) {
    _worldPosition = world;
    Attach();
    Follow();
    return *this;
}

void FloatingText::Attach() {
    if (_attached) return;
    _attached = true;
    gameObject().SetParent(&WorldTextCanvas());
    transform().Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

// The layer's rectangle is the window, centred and scaled to canvas units; placing the text from the
// window's centre holds even in the frame the layer is made, before it has been fitted to the window.
void FloatingText::Follow() {
    const platform::Camera* camera = platform::Camera::Main();
    if (!_attached || !camera) return;
    const platform::Vec2 screen = camera->WorldToScreenPoint(_worldPosition);  // y down
    const float scale = platform::Canvas::ScaleFactor();
    const platform::Vec2 window = platform::Canvas::CanvasSize() * scale;
    transform().AnchoredPosition({(screen.x - window.x / 2) / scale, (window.y / 2 - screen.y) / scale});
}

FloatingText& FloatingText::Init(const std::string& text) {
    Bind();
    if (_text) _text->Content(text);
    return *this;
}

void FloatingText::AnimatePenalty() {
    Bind();
    if (_animator) _animator->SetTrigger("Penalty");
}

void FloatingText::AnimateTimeAdd() {
    Bind();
    if (_animator) _animator->SetTrigger("TimeAdd");
}

platform::Text* FloatingText::TextUi() {
    Bind();
    return _text;
}
