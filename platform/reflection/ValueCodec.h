/*
 * Converts C++ values to and from JSON, choosing the conversion at compile time from the static
 * type. Plain values are handled in place, arrays recurse into their elements, enumerations and
 * records go through the registry bridges, and references go to the virtual methods of the
 * ReadContext with a callback that fills the field. The context travels down the whole read and
 * gathers the errors, while small scope objects keep its field path and nesting count in step with
 * the recursion. Writing needs no context and stores references by name.
 */
#pragma once
// Reading and writing field values as JSON: numbers, bools, text, enumerations by member name,
// vectors, rotations, colours, rectangles, arrays, registered records, and references to scene
// objects, components, object templates and data assets (resolved by the read context).
#include "platform/base/Math.h"
#include "platform/base/Object.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

using Json = nlohmann::ordered_json;

// Code that reads or writes references to these classes needs their full definitions, because the
// templates below use dynamic_cast on reading and Name() on writing.
class ObjectTemplate;
class DataAsset;
class SceneObject;
class Component;

// Where a value is being read from, and what went wrong. Subclasses resolve references.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    std::string file;       // "assets/scenes/Game.json"
    std::string objectPath; // "Managers/Menus"
    std::string assets;     // the assets folder the file belongs to, when it is read from one

    // Records an error at the current place: "<file>: <object path>: <field path>: <message>".
    void Error(const std::string& message);
    // Covers everything recorded on this context so far, so judge a single read by its own return
    // value instead.
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    std::string FirstError() const { return errors_.empty() ? std::string() : errors_.front(); }

    void PushField(const std::string& segment) { fieldPath_.push_back(segment); }
    // Popping an empty path does nothing. Prefer FieldScope, which pairs each push with its pop on
    // early returns too.
    void PopField() {
        if (!fieldPath_.empty()) fieldPath_.pop_back();
    }
    // Swaps the innermost segment for `segment` and returns the one it had (empty when there was none).
    std::string ReplaceField(std::string segment);
    std::string FieldPath() const;

    // Nested values read so far on the way down; readers stop at kMaxNesting (see NestingScope).
    static constexpr int kMaxNesting = 256;
    std::string Where() const;

    // `assign` may be called later (once every object exists); by default only null is accepted.
    virtual bool ReadObjectReference(const Json& value, std::type_index wanted,
                                     std::function<void(Object*)> assign);
    virtual bool ReadTemplateReference(const Json& value, std::function<void(const ObjectTemplate*)> assign);
    virtual bool ReadAssetReference(const Json& value, std::type_index wanted,
                                    std::function<void(DataAsset*)> assign);

private:
    friend class NestingScope;
    std::vector<std::string> errors_;
    std::vector<std::string> fieldPath_;
    // The number of NestingScope objects now alive on this context, counting one that was refused.
    int nesting_ = 0;
};

// The field path of a read, put back however the read ends (an exception included).
struct FieldScope {
    ReadContext& ctx;
    FieldScope(ReadContext& c, const std::string& segment) : ctx(c) { ctx.PushField(segment); }
    ~FieldScope() { ctx.PopField(); }
    // A copy would pop the same segment a second time and so damage the path of the enclosing
    // field.
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;
};

// Errors inside name `segment` in place of the innermost field ("components[2]" for "components").
struct FieldReplaceScope {
    ReadContext& ctx;
    std::string saved;
    FieldReplaceScope(ReadContext& c, std::string segment)
        : ctx(c), saved(c.ReplaceField(std::move(segment))) {}
    ~FieldReplaceScope() {
        // An empty `saved` stands for a path that had no segment to replace. Popping then brings
        // back the empty path, where putting the text back would leave a nameless segment.
        if (saved.empty())
            ctx.PopField();
        else
            ctx.ReplaceField(std::move(saved));
    }
    FieldReplaceScope(const FieldReplaceScope&) = delete;
    FieldReplaceScope& operator=(const FieldReplaceScope&) = delete;
};

// One level down into a nested value. Data can nest deeper than the stack can recurse: past
// kMaxNesting the scope records an error and `Ok` is false, and the reader must not go on down.
class NestingScope {
public:
    // The count goes up before the comparison, so level 256 is accepted and level 257 is refused.
    // The destructor lowers it in both cases, which keeps the count right for siblings read after
    // a refusal.
    explicit NestingScope(ReadContext& c) : ctx_(c), ok_(++c.nesting_ <= ReadContext::kMaxNesting) {
        if (!ok_) c.Error("nested deeper than " + std::to_string(ReadContext::kMaxNesting) + " levels");
    }
    ~NestingScope() { --ctx_.nesting_; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
    bool Ok() const { return ok_; }

private:
    ReadContext& ctx_;
    bool ok_;
};

// Registry bridges (defined with the registry).
bool ReadEnumValue(std::type_index type, const Json& v, std::int64_t& out, ReadContext& ctx);
Json WriteEnumValue(std::type_index type, std::int64_t value);
// The record is passed untyped, so `record` must point to a live object of exactly the type that
// `type` names.
bool ReadRecordValue(std::type_index type, const Json& v, void* record, ReadContext& ctx);
Json WriteRecordValue(std::type_index type, const void* record);
std::string RegisteredTypeName(std::type_index type);
std::string JsonKindName(const Json& v);

// Target exists only in the matching specialisation, so name it only in a branch that has already
// tested `value`. IsVector and its Element follow the same rule.
template <typename T> struct IsWeak : std::false_type {};
template <typename T> struct IsWeak<Weak<T>> : std::true_type { using Target = T; };
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

// Builds the name recursively: a std::vector<Weak<SceneObject>> gives "array<ref<SceneObject>>".
// The order of the tests matters, since bool is also an integral type and a template reference is
// also a pointer; each must be caught before the more general test.
template <typename T> std::string ValueTypeName() {
    if constexpr (std::is_void_v<T>)
        return "void";
    else if constexpr (std::is_same_v<T, Json>)
        return "json";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_enum_v<T>)
        return RegisteredTypeName(typeid(T));
    else if constexpr (std::is_integral_v<T>)
        return sizeof(T) > 4 ? "long" : "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<T, Vector4>)
        return "Vector4";
    else if constexpr (std::is_same_v<T, Quaternion>)
        return "Quaternion";
    else if constexpr (std::is_same_v<T, Rect>)
        return "Rect";
    else if constexpr (IsWeak<T>::value)
        return "ref<" + ValueTypeName<typename IsWeak<T>::Target>() + ">";
    else if constexpr (IsVector<T>::value)
        return "array<" + ValueTypeName<typename IsVector<T>::Element>() + ">";
    else if constexpr (std::is_same_v<T, const ObjectTemplate*>)
        return "template";
    else if constexpr (std::is_pointer_v<T>)
        return "asset<" + ValueTypeName<std::remove_cv_t<std::remove_pointer_t<T>>>() + ">";
    else if constexpr (std::is_same_v<T, SceneObject>)
        return "SceneObject";
    else
        return RegisteredTypeName(typeid(T));
}

namespace detail {
// `out` must have room for n floats in a row and `names` must hold n keys. Callers pass the
// address of the first member, so the member order of the vector and rectangle types has to agree
// with the names.
bool ReadFloats(const Json& v, float* out, int n, const char* const* names, ReadContext& ctx,
                const char* what);
Json WriteFloats(const float* in, int n);
} // namespace detail

// Numbers, bools and text are assigned only after their checks pass, so a refused value leaves
// `out` as it was. An array is refilled in place and can be left partly read when the result is
// false. The bool test has to stay ahead of the integral one, or true and false would be refused
// as non-numbers.
template <typename T> bool ReadValue(const Json& v, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, Json>) {
        out = v; // any value, kept as written (method arguments of persistent calls)
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Error returns nothing, so the comma operator lets one statement record the message and
        // return false.
        if (!v.is_boolean()) return ctx.Error("expected true or false, found " + JsonKindName(v)), false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::int64_t value = 0;
        if (!ReadEnumValue(typeid(T), v, value, ctx)) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!v.is_number()) return ctx.Error("expected a whole number, found " + JsonKindName(v)), false;
        // The double serves the checks on fraction and range: 3.0 is accepted as 3, while 3.5 is
        // refused.
        const double d = v.get<double>();
        if (v.is_number_float() && std::floor(d) != d)
            return ctx.Error("expected a whole number, found " + v.dump()), false;
        // Tested before narrowing, so for an unsigned 8-bit field both 300 (above 255) and -1
        // (below 0) are reported instead of wrapping round.
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Error("number out of range: " + v.dump()), false;
        // JSON integers are fetched as T and not taken from `d`, because a double holds only 53
        // bits exactly: 9007199254740993 would come back as 9007199254740992.
        out = v.is_number_float() ? static_cast<T>(d) : v.get<T>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are welcome here too, so 5 reads as 5.0.
        if (!v.is_number()) return ctx.Error("expected a number, found " + JsonKindName(v)), false;
        // Past the type's range the value would be infinite, which no field of a designer's means.
        if (std::abs(v.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Error("number out of range: " + v.dump()), false;
        out = v.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return ctx.Error("expected text, found " + JsonKindName(v)), false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        static const char* const names[] = {"x", "y"};
        return detail::ReadFloats(v, &out.x, 2, names, ctx, "Vector2");
    } else if constexpr (std::is_same_v<T, Vector3>) {
        static const char* const names[] = {"x", "y", "z"};
        return detail::ReadFloats(v, &out.x, 3, names, ctx, "Vector3");
    } else if constexpr (std::is_same_v<T, Vector4>) {
        static const char* const names[] = {"x", "y", "z", "w"};
        static const char* const colour[] = {"r", "g", "b", "a"};
        // The key "r" alone selects the colour names; an object without it is read by x, y, z and
        // w. Alpha is set to opaque first, so {"r":1,"g":0,"b":0} starts from 1 and not from the
        // field's earlier alpha.
        if (v.is_object() && v.contains("r")) {
            out.a = 1.0f;
            return detail::ReadFloats(v, &out.x, 4, colour, ctx, "Color");
        }
        return detail::ReadFloats(v, &out.x, 4, names, ctx, "Vector4");
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // "euler" wins when the object also has x, y, z or w. The test is needed before v["euler"]
        // as well, because indexing a const JSON object requires the key to exist.
        if (v.is_object() && v.contains("euler")) {
            Vector3 e{};
            FieldScope s(ctx, "euler");
            if (!ReadValue(v["euler"], e, ctx)) return false;
            out = EulerToQuaternion(e);
            return true;
        }
        // Starts as the identity rotation, in the x, y, z, w order used in the data.
        float xyzw[4] = {0, 0, 0, 1};
        static const char* const names[] = {"x", "y", "z", "w"};
        if (!detail::ReadFloats(v, xyzw, 4, names, ctx, "Quaternion")) return false;
        // The constructor takes w first, hence index 3 in front. Normalising makes any scaled
        // input a pure rotation: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        out = glm::normalize(Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]));
        return true;
    } else if constexpr (std::is_same_v<T, Rect>) {
        static const char* const names[] = {"x", "y", "width", "height"};
        return detail::ReadFloats(v, &out.x, 4, names, ctx, "Rect");
    } else if constexpr (IsWeak<T>::value) {
        using Target = typename IsWeak<T>::Target;
        // The callback keeps the raw address of the field and may run after this function has
        // returned, so the object holding the field must neither move nor be destroyed before
        // then. An object of the wrong class ends up as null through the dynamic_cast.
        T* slot = &out;
        return ctx.ReadObjectReference(
            v, typeid(Target), [slot](Object* o) { slot->Reset(o ? dynamic_cast<Target*>(o) : nullptr); });
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return ctx.Error("expected an array, found " + JsonKindName(v)), false;
        // Taken before `out` is touched, so an array refused for its depth keeps its old contents.
        NestingScope nested(ctx);
        if (!nested.Ok()) return false;
        // Clearing first makes resize build fresh elements, so nothing of the old ones shows
        // through where the data leaves a member out.
        out.clear();
        // Sized once, before the elements are read: reference elements hand out their addresses
        // for later assignment, and growing the vector step by step would move them.
        out.resize(v.size());
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldScope s(ctx, "[" + std::to_string(i) + "]");
            // std::vector<bool> packs its bits and has no bool to bind a reference to, so the
            // value goes through a local.
            if constexpr (std::is_same_v<typename IsVector<T>::Element, bool>) {
                bool b = false;
                ok = ReadValue(v[i], b, ctx) && ok;
                out[i] = b;
            } else {
                // The read stands left of `&& ok` so that it still runs after an earlier element
                // failed; one pass then reports the errors of all elements.
                ok = ReadValue(v[i], out[i], ctx) && ok;
            }
        }
        return ok;
    } else if constexpr (std::is_same_v<T, const ObjectTemplate*>) {
        T* slot = &out;
        return ctx.ReadTemplateReference(v, [slot](const ObjectTemplate* t) { *slot = t; });
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<DataAsset, std::remove_pointer_t<T>>) {
        using Target = std::remove_pointer_t<T>;
        // As with object references, the field must stay at this address until the callback has
        // run.
        T* slot = &out;
        return ctx.ReadAssetReference(
            v, typeid(Target), [slot](DataAsset* a) { *slot = a ? dynamic_cast<Target*>(a) : nullptr; });
    } else {
        // Whatever type is left counts as a record, and its type id tells the bridge what the
        // untyped address points to.
        return ReadRecordValue(typeid(T), v, &out, ctx);
    }
}

// The counterpart of ReadValue. It has no way to report a failure, and a reference whose target is
// gone is written as null.
template <typename T> Json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, Json>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value;
    else if constexpr (std::is_enum_v<T>)
        return WriteEnumValue(typeid(T), static_cast<std::int64_t>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return value;
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>)
        return detail::WriteFloats(&value.x, static_cast<int>(T::length()));
    else if constexpr (std::is_same_v<T, Quaternion>) {
        // Listed in the order ReadValue expects. A rotation that was read from "euler" is
        // therefore written back as four numbers.
        const float xyzw[4] = {value.x, value.y, value.z, value.w};
        return detail::WriteFloats(xyzw, 4);
    } else if constexpr (std::is_same_v<T, Rect>)
        return detail::WriteFloats(&value.x, 4);
    else if constexpr (IsWeak<T>::value) {
        // The cast makes the lookup of Name start at Object, so a member of the same name in the
        // target class cannot hide it.
        auto* o = value.Get();
        return o ? Json(static_cast<const Object*>(o)->Name()) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        // Created explicitly as an array, because a default Json is null and an empty vector has
        // to come out as [].
        Json a = Json::array();
        for (const auto& e : value) {
            if constexpr (std::is_same_v<typename IsVector<T>::Element, bool>)
                a.push_back(static_cast<bool>(e));
            else
                a.push_back(WriteValue(e));
        }
        return a;
    } else if constexpr (std::is_pointer_v<T>) {
        // Serves both object templates and data assets, which are stored by name only.
        return value ? Json(value->Name()) : Json(nullptr);
    } else {
        return WriteRecordValue(typeid(T), &value);
    }
}

} // namespace Engine
