#!/usr/bin/env bash
# The engine's systems belong to the scene runtime: a function-local static (or a global) of
# one would outlive it and carry state from one runtime to the next. Lists every
# function-local static variable and every global of a system type in src/engine; the few
# process-wide ones that are kept on purpose are named below with the reason.
set -uo pipefail
root=${1:?usage: NoStaticSystems.sh SOURCE_DIR}
cd "$root/src/engine" || exit 2

# file:what, kept on purpose.
allowed=(
  # One log for the whole process: other threads (the ad SDK's) and code before and after
  # any runtime write to it.
  "base/Log.cpp:static LogState state;"
  # Object ids must never repeat within the process: handles kept across runtimes (the game's
  # own static singletons keep some) must read absent, not find an object of a later runtime.
  "scene/Object.cpp:static Registry r;"
  # The current-instance pointers the owners set; they point into the runtime.
  "base/Installed.h:static inline T* instance_ = nullptr;"
)

systems='RandomStream|FrameClock|FrameInput|ScreenState|PreferenceStore|AudioSystem|PhysicsSystem|RenderSystem|EventSystem|PhysicsWorld|AudioBackend|ShapeBuilder'
found=$(
  # A static variable inside a function or class body (indented, no parentheses before its
  # end: member functions have them).
  grep -rnP '^\s+static\s+(?!constexpr\b|const\b)[^()]*?\b\w+\s*(=(?!=)|\{|;)' --include='*.cpp' --include='*.h' .
  # A variable of a system type at namespace scope.
  grep -rnP "^(?:constinit\s+|static\s+|inline\s+)*(?:std::(?:unique_ptr|optional)<)?(?:engine::)?(?:$systems)>?\s*\*?\s+\w+\s*(=|\{|;)" --include='*.cpp' --include='*.h' .
)
status=0
while IFS= read -r line; do
  [ -z "$line" ] && continue
  file=${line%%:*}; file=${file#./}
  text=$(echo "${line#*:*:}" | sed -E 's/^[[:space:]]+//')
  ok=0
  for a in "${allowed[@]}"; do
    [ "$a" = "$file:$text" ] && ok=1
  done
  if [ $ok = 0 ]; then
    echo "static state outside the runtime: $line"
    status=1
  fi
done <<< "$found"
[ $status = 0 ] && echo "no engine system kept in a static"
exit $status
