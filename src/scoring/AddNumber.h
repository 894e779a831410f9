#pragma once
// AddNumber: the progress value (0 to 1) that drives one banner's animation. Reading the value
// advances it: below 1 it grows by the frame time × speed, capped at 1, and the new value is
// returned. Every read in a frame advances it again, so a banner that reads it twice per frame
// runs its curves at twice the speed; the banners rely on exactly that.
//
// A plain value object owned by the banner that holds it. Uses the engine's scaled frame time,
// so it stands still while the game is paused. Main thread only.
class AddNumber {
public:
    float speed = 1;
    float numByUpdate = 0;

    // The advancing read; see above.
    float NumByUpdate();
    // Sets the progress without advancing it.
    void SetNumByUpdate(float value) { numByUpdate = value; }
    // Advances like a read, without returning the value.
    void MUpdate();
    void SetAddSpeed(float s) { speed = s; }
};
