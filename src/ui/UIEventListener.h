#pragma once
// UIEventListener: the click forwarder every tappable control carries, so screen logic binds
// plain callbacks instead of implementing the engine's pointer interfaces. The engine's click,
// enter and exit notifications call the matching callback with the control's own object; an
// unset callback makes the notification do nothing.
//
// One callback per slot; setting a slot again replaces it and logs a warning. There is no
// removal. Callbacks are bound at run time, so a copy of a control (a template's copy) starts
// with none. Callbacks must not hold raw pointers to components: Bind makes one that reaches
// its target through a Ref and does nothing once the target is gone. Main thread only.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/PointerEvents.h"

class UIEventListener : public engine::Cloneable<UIEventListener>,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
public:
    using VoidDelegate = std::function<void(engine::GameObject&)>;

    VoidDelegate OnClick;
    VoidDelegate OnMouseEnter;
    VoidDelegate OnMouseExit;

    UIEventListener() = default;
    // Copies are made without callbacks (see above).
    UIEventListener(const UIEventListener& o) : engine::Cloneable<UIEventListener>(o) {}

    void SetOnClickListener(VoidDelegate act);
    void SetOnPointerEnter(VoidDelegate act);
    void SetOnPointerExit(VoidDelegate act);

    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;

    // A callback that calls target->Method() (or target->Method(clickedObject) when Method takes
    // the object) while target lives: Bind<&UIStart::OnClickStartBtn>(this).
    template <auto Method, class T>
    [[nodiscard]] static VoidDelegate Bind(T* target) {
        return [ref = engine::Ref<T>(target)](engine::GameObject& clicked) {
            T* live = ref.Get();
            if (!live) return;
            if constexpr (std::is_invocable_v<decltype(Method), T*, engine::GameObject&>)
                (live->*Method)(clicked);
            else
                (live->*Method)();
        };
    }
};
