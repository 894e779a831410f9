#pragma once
// UIJumpTapTap: the store panel over the title. Its shop button asks for this game's store page,
// its other button for the maker's other game, both through the one callback the title hands
// it; its close button hides the panel, and so does Esc, as a desktop player expects of a window
// over the title. With no callback the two store buttons do nothing.
//
// Points at its three buttons through Refs, bound when the panel first starts (it starts
// hidden, so that is the first time it shows). Owns the callback. Main thread only.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "store/E_GameID.h"
#include "ui/UIEventListener.h"

class UIJumpTapTap : public engine::Cloneable<UIJumpTapTap> {
public:
    std::function<void(E_GameID)> mActCall;
    engine::Ref<UIEventListener> BtnClose;
    engine::Ref<UIEventListener> GOTapShop;
    engine::Ref<UIEventListener> GOTapOther;

    UIJumpTapTap() = default;
    // A copy takes no callback along.
    UIJumpTapTap(const UIJumpTapTap& o)
        : engine::Cloneable<UIJumpTapTap>(o), BtnClose(o.BtnClose), GOTapShop(o.GOTapShop), GOTapOther(o.GOTapOther) {}

    void Start() override;
    void Update() override;

    void AddActionEvent(std::function<void(E_GameID)> act);
    void OnTapShop();
    void OnTapOther();
    void CloseTapUI();
};
