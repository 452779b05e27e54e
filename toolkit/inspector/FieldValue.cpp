/*
 * Moves values between component fields and the inspector as JSON tagged with a kind. ReadField
 * looks the field up by name, has the registry write it out and classifies it by its declared
 * type; WriteField goes the other way, adjusting a float meant for an int. The As readers fall
 * back to zero, false or empty text when the data has another shape, so callers need not check
 * first.
 */
#include "toolkit/inspector/FieldValue.h"

#include "platform/reflection/Reflection.h"
#include "platform/runtime/Component.h"

#include <charconv>
#include <cmath>

namespace VorplexTools::Velkor {

FieldValue FieldValue::Float(float v) {
    return {ValueKind::Float, v, nullptr, "float"};
}
FieldValue FieldValue::Int(int v) {
    return {ValueKind::Int, v, nullptr, "int"};
}
FieldValue FieldValue::String(std::string v) {
    return {ValueKind::String, std::move(v), nullptr, "string"};
}
FieldValue FieldValue::Bool(bool v) {
    return {ValueKind::Bool, v, nullptr, "bool"};
}
FieldValue FieldValue::Enum(const Engine::TypeInfo& type, std::int64_t v) {
    // Keeps a pointer to the type, which must therefore outlive the value; Text uses it to turn
    // the number into a member's name.
    return {ValueKind::Enum, v, &type, type.name};
}
FieldValue FieldValue::Vector2(Engine::Vector2 v) {
    return {ValueKind::Vector2, Engine::Json::array({v.x, v.y}), nullptr, "Vector2"};
}
FieldValue FieldValue::Vector3(Engine::Vector3 v) {
    return {ValueKind::Vector3, Engine::Json::array({v.x, v.y, v.z}), nullptr, "Vector3"};
}

float FieldValue::AsFloat() const {
    return data.is_number() ? data.get<float>() : 0.0f;
}
int FieldValue::AsInt() const {
    return data.is_number() ? data.get<int>() : 0;
}
bool FieldValue::AsBool() const {
    return data.is_boolean() && data.get<bool>();
}
std::string FieldValue::AsString() const {
    return data.is_string() ? data.get<std::string>() : std::string();
}
std::int64_t FieldValue::AsEnum() const {
    return data.is_number_integer() ? data.get<std::int64_t>() : 0;
}
Engine::Vector3 FieldValue::AsVector() const {
    Engine::Vector3 v{0, 0, 0};
    if (!data.is_array()) return v;
    // Takes at most three elements and leaves zero for a missing or non-numeric one, so [4, 5]
    // reads as (4, 5, 0).
    for (std::size_t i = 0; i < data.size() && i < 3; ++i)
        if (data[i].is_number()) v[static_cast<int>(i)] = data[i].get<float>();
    return v;
}

std::string FieldValue::Text() const {
    switch (kind) {
    case ValueKind::Float:
        return ShortestFloat(AsFloat());
    case ValueKind::Int:
        return std::to_string(AsInt());
    case ValueKind::String:
        return AsString();
    case ValueKind::Bool:
        return AsBool() ? "True" : "False";
    case ValueKind::Enum:
        return enumType ? enumType->EnumName(AsEnum()) : std::to_string(AsEnum());
    // Vectors and other kinds show their raw JSON, and a null shows as empty text.
    default:
        return data.is_null() ? std::string() : data.dump();
    }
}

ValueKind KindOfType(const std::string& typeName, const Engine::TypeInfo** enumType) {
    if (typeName == "float") return ValueKind::Float;
    if (typeName == "int") return ValueKind::Int;
    if (typeName == "string") return ValueKind::String;
    if (typeName == "bool") return ValueKind::Bool;
    if (typeName == "Vector2") return ValueKind::Vector2;
    if (typeName == "Vector3") return ValueKind::Vector3;
    // Names that are not built in are looked up in the registry, and one that is not an
    // enumeration ends up as Other. The output pointer is written for an enumeration alone, so
    // callers start it at null.
    if (const Engine::TypeInfo* t = Engine::Registry::Get().FindByName(typeName);
        t && t->kind == Engine::TypeKind::Enum) {
        if (enumType) *enumType = t;
        return ValueKind::Enum;
    }
    return ValueKind::Other;
}

int RoundHalfToEven(double v) {
    const double down = std::floor(v);
    const double rest = v - down;
    double r = down;
    // 2.5 has the even floor 2 and stays 2, while 3.5 has the odd floor 3 and becomes 4. Flooring
    // makes this hold below zero too: -2.5 floors to -3, which is odd, and gives -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) r = down + 1;
    return static_cast<int>(r);
}

std::string ShortestFloat(float v) {
    char buffer[32];
    // Called without a precision, to_chars writes the fewest digits that read back as the same
    // float. It adds no terminator, so the string is built from the end pointer.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

const Engine::FieldInfo* FieldOf(const Engine::Component& component, const std::string& name) {
    const Engine::TypeInfo* type = Engine::Registry::Get().TypeOf(component);
    return type ? type->FindField(name) : nullptr;
}

FieldValue ReadField(const Engine::Component& component, const std::string& name) {
    const Engine::FieldInfo* f = FieldOf(component, name);
    if (!f) return {};
    // The const is cast away just to obtain the address; the field is read through it, not
    // changed.
    void* address = Engine::FieldAddress(*f, const_cast<Engine::Component&>(component));
    if (!address) return {};
    FieldValue v;
    v.typeName = f->typeName;
    v.data = f->write(address);
    if (v.data.is_null()) return v; // a reference to nothing holds no value
    v.kind = KindOfType(f->typeName, &v.enumType);
    // A name the enumeration does not know becomes 0.
    if (v.kind == ValueKind::Enum) {
        // The registry writes members by name; the inspector works with their values.
        if (v.data.is_string()) v.data = v.enumType->EnumValue(v.data.get<std::string>()).value_or(0);
    }
    return v;
}

bool WriteField(Engine::Component& component, const std::string& name, const FieldValue& v) {
    const Engine::FieldInfo* f = FieldOf(component, name);
    if (!f) return false;
    void* address = Engine::FieldAddress(*f, component);
    if (!address) return false;
    // Works on a copy, so the caller's value keeps its float when the field receives the rounded
    // int.
    Engine::Json data = v.data;
    const ValueKind kind = KindOfType(f->typeName);
    if (kind == ValueKind::Int && v.kind == ValueKind::Float) data = RoundHalfToEven(v.AsFloat());
    Engine::ReadContext ctx;
    return f->read(address, data, ctx);
}

} // namespace VorplexTools::Velkor
