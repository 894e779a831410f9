#pragma once
// The title's guide and about panel: the "玩法" and "关于" buttons in the title artwork (they
// sink with it when a run starts), the full-screen how-to-play page with its small drawings,
// and the about card that slides in from the right. Layout, colours and texts are tuned in
// AboutContent.cpp, in one place at its top.
#include "engine/scene/GameObject.h"

class UIAbout;
class UIStart;

namespace content {

// Builds the guide and the about panel over the title under `titleRoot` (after the title, so
// they draw over it) and puts their buttons in the title's artwork. The guide page and the
// about card start hidden, the card parked out at the right.
UIAbout& BuildAbout(engine::GameObject& titleRoot, UIStart& title);

}  // namespace content
