#pragma once
// The power bar on the HUD (its fill, the icon of the coming pick-up, the hint over an empty
// bar, the buff's drain and the pulse when full) and the "+N" that rises from a hit power tool.
// All tuning numbers are at the top of PowerBarContent.cpp.
#include "engine/scene/GameObject.h"

class BannerLayout;
class UIPowerBar;
class PowerToolHUD;

namespace content {

// The bar goes under `hudRoot`, along the bottom edge, clear of the counter, the pause button
// and the toasts; the banners of `layout` keep off it. The "+N" goes under
// `bannerRoot` and joins the layout after the banners already in it.
void BuildPowerBar(engine::GameObject& hudRoot, engine::GameObject& bannerRoot, BannerLayout& layout);

}  // namespace content
