#pragma once
// An animation controller: the named parameters (float, int, bool and trigger) that game code sets
// and that pose code reads. Parameters are declared in data (or by AddParameter); setting or reading
// one that is not declared, or as another type, writes a warning once per name and changes nothing.
// A trigger stays set until it is consumed or reset.
#include "platform/base/Event.h"
#include "platform/reflection/Binding.h"
#include "platform/runtime/Component.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
void Bind(Engine::TypeBuilder<AnimatorParameterType>& b);

const char* AnimatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    static void Bind(Engine::TypeBuilder<AnimatorParameter>& b);
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

class AnimationController : public Component {
public:
    static void Bind(Engine::TypeBuilder<AnimationController>& b);
    std::vector<AnimatorParameter> parameters;
    float speed = 1;

    // Raised with the parameter's name whenever a value changes (a trigger when it is set).
    Event<const std::string&> OnParameterChanged;

    // Declares a parameter (with the type's default value); a name already declared is left as it is.
    void AddParameter(const std::string& name, AnimatorParameterType type);
    bool HasParameter(const std::string& name) const;
    bool HasParameter(const std::string& name, AnimatorParameterType type) const;

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    // True once for a set trigger, which is then cleared.
    bool ConsumeTrigger(const std::string& name);

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    void EnsureValues() const;
    Value* Find(const std::string& name, AnimatorParameterType type) const;

    mutable std::map<std::string, Value> values_;
    mutable std::size_t declared_ = 0; // parameters taken into values_
    mutable std::set<std::string> warned_;
};

} // namespace Engine
