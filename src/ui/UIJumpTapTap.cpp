/*
 * Turns button presses and Esc into a call of one stored callback or into hiding the panel's
 * object. Start wires the buttons and passes over an unset one.
 */
#include "ui/UIJumpTapTap.h"

#include <utility>

#include "engine/scene/Input.h"

void UIJumpTapTap::Start() {
    if (GOTapShop) GOTapShop->SetOnClickListener(UIEventListener::Bind<&UIJumpTapTap::OnTapShop>(this));
    if (GOTapOther) GOTapOther->SetOnClickListener(UIEventListener::Bind<&UIJumpTapTap::OnTapOther>(this));
    if (BtnClose) BtnClose->SetOnClickListener(UIEventListener::Bind<&UIJumpTapTap::CloseTapUI>(this));
}

void UIJumpTapTap::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) CloseTapUI();
}

void UIJumpTapTap::AddActionEvent(std::function<void(E_GameID)> act) { mActCall = std::move(act); }

void UIJumpTapTap::OnTapShop() {
    // Calling an empty std::function throws, so a press with no callback set must stop here.
    if (mActCall) mActCall(ThisGame);
}

void UIJumpTapTap::OnTapOther() {
    if (mActCall) mActCall(OtherGame);
}

void UIJumpTapTap::CloseTapUI() { gameObject().SetActive(false); }
