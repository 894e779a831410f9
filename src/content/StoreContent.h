#pragma once
// The store on the title screen: the store button (right of the resting ball, between the start
// button and the settings row; it sinks with the title artwork when a run starts) and the store
// panel over the title, with a button for this game, one for the maker's other game and a close
// button. Tuned in StoreContent.cpp.
class UIStart;

namespace content {

// Adds the store button to the title's artwork and the panel beside the title (drawn above it),
// and points the title at both. Call after the title is built and before it starts.
void BuildStore(UIStart& start);

}  // namespace content
