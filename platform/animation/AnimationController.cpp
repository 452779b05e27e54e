/*
 * Keeps the current value of each declared parameter in a map by name, built on demand from the
 * `parameters` list. The typed setters and getters go through Find, which first takes in new
 * declarations, then checks name and type and warns on a mismatch. Setters store the value before
 * raising OnParameterChanged, so a listener that reads it back gets the new one. The Bind
 * functions describe the declarations to the reflection system, not the current values.
 */
#include "platform/animation/AnimationController.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace Engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "Float";
    case AnimatorParameterType::Int:
        return "Int";
    case AnimatorParameterType::Bool:
        return "Bool";
    case AnimatorParameterType::Trigger:
        return "Trigger";
    }
    // Reached only by a value outside the enumerators, such as a number cast to the type.
    return "?";
}

// declared_ counts the list entries already taken in, so each is looked at once and the list
// should only grow at its end. Editing an entry after that does not change its current value. It
// is const, working on mutable members, because the getters need it too.
void AnimationController::EnsureValues() const {
    // Parameters declared in data (or appended to the list) since the last look.
    for (; declared_ < parameters.size(); ++declared_) {
        const AnimatorParameter& p = parameters[declared_];
        // With duplicate names the first declaration wins, and its type and default stay.
        if (values_.count(p.name)) continue;
        Value v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever defaultBool says, so loading data cannot fire one.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        values_[p.name] = v;
    }
}

void AnimationController::AddParameter(const std::string& name, AnimatorParameterType type) {
    // Names still waiting in the list must be taken in first, or a parameter declared in data
    // could be appended a second time.
    EnsureValues();
    if (values_.count(name)) return;
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    parameters.push_back(p);
    EnsureValues();
}

bool AnimationController::HasParameter(const std::string& name) const {
    EnsureValues();
    return values_.count(name) > 0;
}

// Unlike Find, this asks without writing a warning, so it suits code that probes for optional
// parameters.
bool AnimationController::HasParameter(const std::string& name, AnimatorParameterType type) const {
    EnsureValues();
    auto it = values_.find(name);
    return it != values_.end() && it->second.type == type;
}

// Returns a pointer to the live entry in the map, or nullptr when the name is unknown or has
// another type; callers treat that as "do nothing" or as a zero value.
AnimationController::Value* AnimationController::Find(const std::string& name,
                                                      AnimatorParameterType type) const {
    EnsureValues();
    auto it = values_.find(name);
    if (it != values_.end() && it->second.type == type) return &it->second;
    // The set is keyed by name alone: once a missing name has been reported, a later wrong-type
    // use of that name is silent.
    if (warned_.insert(name).second) {
        const std::string where = Owner().Path();
        if (it == values_.end())
            Debug::LogWarning("AnimationController on " + where + ": no parameter \"" + name + "\"", this);
        else
            Debug::LogWarning("AnimationController on " + where + ": parameter \"" + name + "\" is a " +
                                  AnimatorParameterTypeName(it->second.type) + ", not a " +
                                  AnimatorParameterTypeName(type),
                              this);
    }
    return nullptr;
}

void AnimationController::SetFloat(const std::string& name, float value) {
    Value* v = Find(name, AnimatorParameterType::Float);
    // Storing an equal value raises nothing. NaN never compares equal, so setting it raises the
    // event each time.
    if (!v || v->f == value) return;
    v->f = value;
    OnParameterChanged.Raise(name);
}

void AnimationController::SetInteger(const std::string& name, int value) {
    Value* v = Find(name, AnimatorParameterType::Int);
    if (!v || v->i == value) return;
    v->i = value;
    OnParameterChanged.Raise(name);
}

void AnimationController::SetBool(const std::string& name, bool value) {
    Value* v = Find(name, AnimatorParameterType::Bool);
    if (!v || v->b == value) return;
    v->b = value;
    OnParameterChanged.Raise(name);
}

// Raises the event on every call, even when the trigger is already set, but the calls do not add
// up: two sets before a consume give one true.
void AnimationController::SetTrigger(const std::string& name) {
    Value* v = Find(name, AnimatorParameterType::Trigger);
    if (!v) return;
    v->b = true;
    OnParameterChanged.Raise(name);
}

// Clearing a trigger raises no event, here or in ConsumeTrigger.
void AnimationController::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = false;
}

float AnimationController::GetFloat(const std::string& name) const {
    const Value* v = Find(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

int AnimationController::GetInteger(const std::string& name) const {
    const Value* v = Find(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

bool AnimationController::GetBool(const std::string& name) const {
    const Value* v = Find(name, AnimatorParameterType::Bool);
    return v && v->b;
}

bool AnimationController::IsTriggerSet(const std::string& name) const {
    const Value* v = Find(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

// The first caller to see the trigger takes it; a second reader in the same frame gets false. Use
// IsTriggerSet to look without clearing.
bool AnimationController::ConsumeTrigger(const std::string& name) {
    Value* v = Find(name, AnimatorParameterType::Trigger);
    if (!v || !v->b) return false;
    v->b = false;
    return true;
}

void Bind(Engine::TypeBuilder<AnimatorParameterType>& b) {
    b.Value("Float", AnimatorParameterType::Float)
        .Value("Int", AnimatorParameterType::Int)
        .Value("Bool", AnimatorParameterType::Bool)
        .Value("Trigger", AnimatorParameterType::Trigger);
}

void AnimatorParameter::Bind(Engine::TypeBuilder<AnimatorParameter>& b) {
    b.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimationController::Bind(Engine::TypeBuilder<AnimationController>& b) {
    b.Field("parameters", &AnimationController::parameters)
        .Field("speed", &AnimationController::speed)
        .Method("SetTrigger", &AnimationController::SetTrigger, {"name"});
}

} // namespace Engine
