#pragma once
// One square of a grid: its displayed colour and shape, where it sits, the move rule, and the looks a
// cell takes on while the player builds a path (selected, glowing, lit node, move pointer, hint mark,
// pin).
//
// What lives where: code, colour, shape, row, column and size are the puzzle's and are set by the grid
// builder; the three flags (pin, hint, pointer wanted) are the player's marks and last until Init
// clears them for a new grid; everything else is the look, held by the six parts of the template.
// Init also puts every part back as the template made it, so a cell reused from the pool looks
// exactly like a new one.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Clickable.h"
#include "core/puzzle/CellCode.h"
#include "core/vocabulary/GameEnums.h"
#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Rendering.h"
#include "core/vocabulary/AudioTypes.h"

class Cell : public platform::Behaviour {
public:
    // How much larger than the cell the steady glow of a selected cell reaches.
    static constexpr float OUTER_GLOW_REACH = 1.7f;
    // The glow lights are a little lighter than the cell, so that dark colours still glow.
    static constexpr float GLOW_LIGHTEN = 0.15f;
    static constexpr float POINTER_SCALE = 0.45f;
    static constexpr float HINT_SCALE = 0.55f;

    const char* KindName() const override { return "Cell"; }
    void Awake() override;

    // The puzzle's code of the cell, which the move rule reads; CellCode::Node() for a node.
    puzzle::CellCode Code() const { return _code; }
    Cell& Code(puzzle::CellCode code) { _code = code; return *this; }
    platform::Color Color() const { return _color; }
    Cell& Color(platform::Color color) { _color = color; return *this; }
    Shapes Shape() const { return _shape; }
    Cell& Shape(Shapes shape) { _shape = shape; return *this; }
    int Row() const { return _row; }
    Cell& Row(int row) { _row = row; return *this; }
    int Col() const { return _col; }
    Cell& Col(int col) { _col = col; return *this; }
    float Size() const { return _size; }
    // Also scales the cell to that edge length in world units.
    Cell& Size(float size);
    bool IsNode() const { return _shape == Shapes::Node; }

    // Presses on the picture call onPress with this cell; an empty function unbinds.
    Cell& OnPress(std::function<void(Cell&)> onPress);
    platform::PressArea* Collider();
    // The point is on the press area, or within 0.01 world units of its edge.
    bool ContainsPoint(platform::Vec2 point);
    // The same, and no higher than `percentage` of the press area's height above its bottom edge.
    bool BottomHalfContainsPoint(platform::Vec2 point, float percentage);
    // May `other` follow this cell on a path: the move rule on the two cells' codes (a node goes with
    // anything, otherwise the same colour or the same shape). Symmetric.
    bool CanGoTo(const Cell& other) const;

    bool IsHint() const { return _isHint; }
    Cell& IsHint(bool isHint) { _isHint = isHint; return *this; }
    bool WantsPointer() const { return _showPointer; }
    Cell& ShowPointer(bool showPointer) { _showPointer = showPointer; return *this; }
    bool IsMarkerActive() const { return _markerActive; }
    // Whether the pointer object (move pointer or hint mark) is on screen.
    bool IsPointerShown();

    // Readies a cell for a new grid: marks cleared, named "{colour} {shape}", coloured and pictured.
    void Init();
    void SetColor();
    void SetSprite();
    void Flash();
    void Glow();
    void Unglow();
    void ShowOutline();
    void SetSortingLayer(SortingLayers sortingLayer);
    void ResetShaders();
    void ActivateNode();
    // Holds the looping animations (the node's spin, the pointer's breath) where they are, or lets them go on.
    void HoldAnimations(bool held);
    void DeactivateNode();
    void Unselect();
    void ShowPointer();
    void HidePointer();
    void ShowHint();
    void ResetHint();
    void ToggleMarker();
    void ClearMarker();

    // The template's parts, which it hands the cell, for the state report and tests too; nullptr where
    // the template has none (the low-detail cell has no glows, a cell without a template has none).
    struct Parts {
        platform::GameObject* picture = nullptr;
        platform::SpriteRenderer* pictureRenderer = nullptr;
        platform::Animator* pictureAnimator = nullptr;
        platform::PressArea* collider = nullptr;
        models::Clickable* clickable = nullptr;
        platform::GameObject* outline = nullptr;
        platform::SpriteRenderer* outlineRenderer = nullptr;
        // The pointer object carries one of two marks: a small chevron under the cell for a move
        // pointer, or a frame round the cell for a hint, so neither covers the cell's shape.
        platform::GameObject* pointer = nullptr;
        platform::Animator* pointerAnimator = nullptr;
        platform::GameObject* pointerMark = nullptr;
        platform::SpriteRenderer* pointerRenderer = nullptr;
        platform::GameObject* hintMark = nullptr;
        platform::SpriteRenderer* hintRenderer = nullptr;
        platform::GameObject* pin = nullptr;
        platform::Animator* pinAnimator = nullptr;
        platform::GameObject* coreGlow = nullptr;
        platform::Light2D* coreLight = nullptr;
        platform::Animator* coreAnimator = nullptr;
        platform::GameObject* outerGlow = nullptr;
        platform::Light2D* outerLight = nullptr;
        platform::Animator* outerAnimator = nullptr;
    };
    const Parts& Visuals();

    // Without parts the cell still plays, only without its looks.
    Cell() = default;
    explicit Cell(const Parts& parts) : _parts(parts) {}

private:
    // One part of the cell as the template made it.
    struct PristinePart {
        platform::GameObject* object = nullptr;
        bool active = false;
        platform::Vec3 position{};
        platform::Vec2 scale{1, 1};
        float rotation = 0;
        std::vector<std::pair<platform::SpriteRenderer*, platform::Color>> pictureTints;
        std::vector<std::pair<platform::SpriteRenderer*, std::string>> pictureLayers;
        std::vector<std::pair<platform::Light2D*, platform::Color>> lightColors;
        std::vector<std::pair<platform::Animator*, bool>> animators;
    };

    static bool GraphicsHigh();
    static void PlaySound(Sounds sound);
    void SetUpOnce();
    void KeepPristineLook(platform::GameObject& part);
    void RestorePristineLook();
    void ShowHintMark(bool hint);

    puzzle::CellCode _code;
    platform::Color _color{1, 1, 1, 1};
    Shapes _shape = Shapes::A;
    int _row = 0;
    int _col = 0;
    float _size = 1;
    bool _markerActive = false;
    bool _isHint = false;
    bool _showPointer = false;

    Parts _parts;
    std::vector<PristinePart> _pristine;
    bool _setUp = false;
};
