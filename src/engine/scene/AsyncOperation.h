#pragma once
// A scene load in progress. With allowSceneActivation false the load stops at progress 0.9
// and isDone stays false; poll progress rather than waiting for it to finish.
namespace engine {

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    bool activated_ = false;
};

}  // namespace engine
