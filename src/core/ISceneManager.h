#pragma once
// ISceneManager: a manager that belongs to one scene and initialises itself on request. The
// loader calls Init and polls IsDone until the manager reports it has finished.
class ISceneManager {
public:
    virtual ~ISceneManager() = default;

    // The manager has finished initialising.
    [[nodiscard]] virtual bool IsDone() const = 0;
    // Starts initialising; it may finish frames later.
    virtual void Init() = 0;
};
