/*
 * Looks up a live component's reflected type, runs its field checks and logs each problem under
 * the owner's path.
 */
#include "platform/scene/FieldChecks.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace Engine {

bool CheckDeclaredFields(Component& component, const std::string& consequence) {
    const TypeInfo* type = Registry::Get().TypeOf(component);
    // Without type info there are no declarations to check, so the component passes silently.
    if (!type) return true;
    bool ok = true;
    for (const FieldProblem& problem : CheckFields(*type, component)) {
        Debug::LogError(component.Owner().Path() + ": " + type->name + "." + FieldPathText(problem.path) + ": " +
                        problem.message + "; " + consequence);
        // No early return, so later problems are logged too.
        ok = false;
    }
    return ok;
}

} // namespace Engine
