/*
 * Turns a reflected method into a form. Load makes one starting argument per parameter and an
 * editor to match, each editor writes its edits back into the argument list, and Execute hands a
 * copy of that list to the method on the target component. Argument and editor share the
 * parameter's index, so both lists are filled in step. Until Load has set the method, Execute
 * returns false.
 */
#include "toolkit/inspector/MethodAgent.h"

#include "toolkit/inspector/DropAgent.h"
#include "toolkit/inspector/InputFieldAgent.h"
#include "toolkit/inspector/Settings.h"
#include "toolkit/inspector/ToggleAgent.h"
#include "toolkit/inspector/VectorAgent.h"
#include "toolkit/inspector/VelkorGUI.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Component.h"

namespace VorplexTools::Velkor {

// Picks a typed value by the parameter's kind, then lays the declared default over its data alone,
// so the kind stays the one the parameter's type gave.
FieldValue MethodAgent::StartingArgument(const Engine::ParameterInfo& parameter) {
    const Engine::TypeInfo* enumType = nullptr;
    const ValueKind kind = KindOfType(parameter.typeName, &enumType);
    FieldValue v;
    switch (kind) {
    case ValueKind::Bool:
        v = FieldValue::Bool(false);
        break;
    case ValueKind::Int:
        v = FieldValue::Int(0);
        break;
    case ValueKind::Float:
        v = FieldValue::Float(0);
        break;
    case ValueKind::String:
        v = FieldValue::String("string");
        break;
    case ValueKind::Vector2:
        v = FieldValue::Vector2({0, 0});
        break;
    case ValueKind::Vector3:
        v = FieldValue::Vector3({0, 0, 0});
        break;
    case ValueKind::Enum:
        // An enumeration without members starts at 0, because front() on an empty list is
        // undefined.
        v = FieldValue::Enum(*enumType,
                             enumType->enumMembers.empty() ? 0 : enumType->enumMembers.front().value);
        break;
    default:
        // A type without an editor still gets an entry, which keeps the later arguments at their
        // parameters' positions.
        v.kind = ValueKind::Other;
        v.typeName = parameter.typeName;
        break;
    }
    if (!parameter.defaultValue) return v;
    const Engine::Json& d = *parameter.defaultValue;
    if (kind == ValueKind::Enum && d.is_string()) {
        // A default given as a member's name becomes that member's number; a name the enumeration
        // lacks leaves the first member in place.
        if (auto member = enumType->EnumValue(d.get<std::string>())) v.data = *member;
    } else if (kind == ValueKind::Int && d.is_number()) {
        // A fractional default is rounded to a whole number, halves going to the even side: 2.5
        // becomes 2 and 3.5 becomes 4.
        v.data = RoundHalfToEven(d.get<double>());
    } else {
        v.data = d;
    }
    return v;
}

void MethodAgent::Load(const Engine::MethodInfo& info, Engine::Component& component, const Command& marker) {
    // Kept by address, so the method's description has to outlive this agent.
    method = &info;
    target = &component;
    field = info.name;
    description = marker.description;
    Agent::Load();
    parametorObjects.clear();
    editors.clear();
    for (std::size_t i = 0; i < info.parameters.size(); ++i) {
        parametorObjects.push_back(StartingArgument(info.parameters[i]));
        // The result is null for a kind without an editor, and is stored all the same to keep the
        // indexes aligned.
        editors.push_back(EditorFor(parametorObjects.back(), i));
    }
    RefreshLabel();
}

std::unique_ptr<Agent> MethodAgent::EditorFor(const FieldValue& argument, std::size_t index) {
    std::unique_ptr<Agent> editor;
    switch (argument.kind) {
    case ValueKind::Bool: {
        auto toggle = std::make_unique<ToggleAgent>();
        toggle->manager = manager;
        toggle->LoadShowing(argument.AsBool());
        editor = std::move(toggle);
        break;
    }
    case ValueKind::Int:
    case ValueKind::Float:
    case ValueKind::String: {
        auto input = std::make_unique<InputFieldAgent>();
        input->manager = manager;
        input->LoadHolding(argument);
        editor = std::move(input);
        break;
    }
    case ValueKind::Enum: {
        auto drop = std::make_unique<DropAgent>();
        drop->manager = manager;
        drop->LoadHolding(*argument.enumType, argument);
        editor = std::move(drop);
        break;
    }
    case ValueKind::Vector2:
    case ValueKind::Vector3: {
        auto vector = std::make_unique<VectorAgent>();
        vector->manager = manager;
        vector->LoadHolding(argument);
        editor = std::move(vector);
        break;
    }
    default:
        return nullptr;
    }
    editor->value = argument;
    editor->linked = true;
    editor->field = method->parameters[index].name;
    editor->noon = editor->field;
    Agent* raw = editor.get();
    // Captures the index and not a reference to the element, since the list still grows during
    // Load and may move its elements. The editor is owned by this agent, so the plain pointers
    // hold while it stays in the list.
    editor->onEdit.Add([this, raw, index] { parametorObjects[index] = raw->value; });
    return editor;
}

bool MethodAgent::Execute() {
    Engine::Component* component = target.Get();
    if (!component || !method) return false;
    // The call needs the address of the declaring class's object, which can differ from the
    // component's address under multiple inheritance.
    void* self = method->declaringType && method->declaringType->castFromObject
                     ? method->declaringType->castFromObject(component)
                     : nullptr;
    if (!self) return false;
    std::vector<Engine::Json> args;
    // Copied, so the edited arguments are still there for the next call.
    for (const FieldValue& a : parametorObjects)
        args.push_back(a.data);
    Engine::Json result;
    std::string error;
    if (!Engine::InvokeMethod(*method, self, std::move(args), result, error)) {
        Engine::Debug::LogError("Velkor: calling " + method->name + " failed: " + error, component);
        return false;
    }
    return true;
}

void MethodAgent::RefreshLabel() {
    const Settings& s = SettingsOf(*this);
    noon = "<size=" + ShortestFloat(s.H()) + ">" + field + "</size>\n<size=" + ShortestFloat(s.P()) +
           "><color=#808080>" + description + "</size>";
}

void MethodAgent::OnTick(float dt) {
    // Rebuilt on each tick so that the label follows a change of the size settings.
    RefreshLabel();
    for (auto& editor : editors)
        if (editor) editor->Tick(dt);
}

} // namespace VorplexTools::Velkor
