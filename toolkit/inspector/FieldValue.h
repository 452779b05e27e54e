#pragma once
// A value an agent shows and edits: the kinds the inspector has editors for, each held as the
// registry writes it, and the reading and writing of a component's field by name.
#include "platform/base/Math.h"
#include "platform/reflection/ValueCodec.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Component;
struct FieldInfo;
struct TypeInfo;
} // namespace Engine

namespace VorplexTools::Velkor {

enum class ValueKind { None, Float, Int, String, Bool, Enum, Vector2, Vector3, Other };

struct FieldValue {
    ValueKind kind = ValueKind::None;
    Engine::Json data;                          // a number, text, bool, enum value or [x, y(, z)]
    const Engine::TypeInfo* enumType = nullptr; // for Enum
    std::string typeName;                       // the declared type, for messages

    static FieldValue Float(float v);
    static FieldValue Int(int v);
    static FieldValue String(std::string v);
    static FieldValue Bool(bool v);
    static FieldValue Enum(const Engine::TypeInfo& type, std::int64_t v);
    static FieldValue Vector2(Engine::Vector2 v);
    static FieldValue Vector3(Engine::Vector3 v);

    float AsFloat() const; // Int and Float
    int AsInt() const;
    bool AsBool() const;
    std::string AsString() const;
    std::int64_t AsEnum() const;
    Engine::Vector3 AsVector() const; // z is 0 for a 2D vector

    // How an input field shows it: numbers in their shortest form, text as it is.
    std::string Text() const;

    bool operator==(const FieldValue& other) const { return kind == other.kind && data == other.data; }
};

// The kind of values a field or parameter of that registered type name holds.
ValueKind KindOfType(const std::string& typeName, const Engine::TypeInfo** enumType = nullptr);

// Rounds to the nearest int, a half to the even neighbour.
int RoundHalfToEven(double v);
// The shortest decimal text that reads back as the same float ("9", "15.75").
std::string ShortestFloat(float v);

// The registered field `name` of the component's type (its own or a base's), or nullptr.
const Engine::FieldInfo* FieldOf(const Engine::Component& component, const std::string& name);
// The field's current value; None for a field holding no value or a missing field.
FieldValue ReadField(const Engine::Component& component, const std::string& name);
// Stores `v` into the field: a float into an int field rounds half to even, an int into a float
// field widens; false (nothing stored) when the value does not fit the field.
bool WriteField(Engine::Component& component, const std::string& name, const FieldValue& v);

} // namespace VorplexTools::Velkor
