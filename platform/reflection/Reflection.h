#pragma once
// The reflection registry: component, data-asset, record and enumeration types with their factories,
// base types, fields, methods, attributes and execution order. Scene loading, the resource store, the
// inspector and remote settings all read it.
//
// Each type binds its own fields, methods and attributes beside its code, with a chained builder,
// and each module lists its types in order in one explicit function:
//
//   void MenuManager::Bind(Engine::TypeBuilder<MenuManager>& b) {
//       b.Base<Singleton<MenuManager>>()
//           .Attribute(SingletonAttribute{...})
//           .Field("m_menus", &MenuManager::m_menus);
//   }
//   void RegisterToolkitMenusTypes(Registry& r) {
//       MenuManager::Bind(r.Component<MenuManager>("MenuManager", "VorplexTools.Menus.MenuManager"));
//   }
#include "platform/base/SharedState.h"
#include "platform/reflection/ValueCodec.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// The registry sits below the runtime and the resource store: it knows components and data assets by
// name only, and each factory is made where the registered type, and so its base, is complete.
class Component;
class DataAsset;
struct TypeInfo;

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::type_index valueType{typeid(void)};
    // A static field belongs to no object: its address ignores the owner. A shared one (also static)
    // is a member of a slot in the current world's shared state, so each world has its own value.
    bool isStatic = false;
    bool isShared = false;
    const TypeInfo* declaringType = nullptr;
    // The field's address given the address of an object of the declaring type (ignored when static).
    std::function<void*(void* owner)> address;
    std::function<bool(void* field, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* field)> write;
    // Assigns the value at `source` to `target` (both fields of this kind); none for values that
    // cannot be copied.
    std::function<void(void* target, const void* source)> copy;
    // Points the field's references to scene objects and components (one or a list of them)
    // through `map`, which answers the object a reference should now name; none for other values.
    std::function<void(void* field, const std::function<Object*(Object*)>& map)> remap;
    std::map<std::string, std::string> meta;
    std::vector<std::any> attributes;
    // What a value of the field must be, declared where it is bound (AtLeast, Above, AtMost,
    // Required): each answers what is wrong with a value, given in its written form, or nothing.
    std::vector<std::function<std::string(const Json& value)>> checks;
    // The type of the field's value, or of its items for a list: a record's fields are checked too.
    std::type_index itemType{typeid(void)};

    bool HasMeta(const std::string& key) const { return meta.count(key) > 0; }
    std::string Meta(const std::string& key, const std::string& fallback = {}) const {
        auto it = meta.find(key);
        return it == meta.end() ? fallback : it->second;
    }
    template <typename A> const A* GetAttribute() const {
        for (auto& a : attributes)
            if (auto* p = std::any_cast<A>(&a)) return p;
        return nullptr;
    }
};

struct ParameterInfo {
    std::string name;
    std::string typeName;
    std::optional<Json> defaultValue;
};

struct MethodInfo {
    std::string name;
    std::vector<ParameterInfo> parameters;
    std::string returnType;
    bool isStatic = false;
    const TypeInfo* declaringType = nullptr;
    // Arguments as JSON values, converted to the parameter types; missing ones take their defaults.
    // Returns false (with `error` set) when an argument does not convert.
    std::function<bool(void* self, const std::vector<Json>& args, Json& result, std::string& error)> invoke;
    std::map<std::string, std::string> meta;
    std::vector<std::any> attributes;

    template <typename A> const A* GetAttribute() const {
        for (auto& a : attributes)
            if (auto* p = std::any_cast<A>(&a)) return p;
        return nullptr;
    }
};

struct EnumMember {
    std::string name;
    std::int64_t value;
};

enum class TypeKind { Component, DataAsset, Record, Enum };

struct TypeInfo {
    std::string name;     // "MenuManager"
    std::string fullName; // "VorplexTools.Menus.MenuManager"
    std::type_index type{typeid(void)};
    TypeKind kind = TypeKind::Record;
    bool isAbstract = false;
    const TypeInfo* base = nullptr;
    std::vector<std::type_index> baseTypes; // direct bases, registered or not
    int executionOrder = 0;
    // The every-frame hooks a component type overrides (the runtime's HooksOf bits); all if unknown.
    std::uint32_t hooks = ~std::uint32_t{0};

    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<DataAsset>()> createAsset;
    std::function<std::shared_ptr<void>()> createRecord;
    // dynamic_cast from Object* to this type, as void* (components and data assets).
    std::function<void*(Object*)> castFromObject;

    std::vector<FieldInfo> fields; // declared by this type, not its bases
    std::vector<MethodInfo> methods;
    std::vector<EnumMember> enumMembers;
    std::vector<std::any> attributes;
    std::map<std::string, std::string> meta;

    template <typename A> const A* GetAttribute() const {
        for (const TypeInfo* t = this; t; t = t->base)
            for (auto& a : t->attributes)
                if (auto* p = std::any_cast<A>(&a)) return p;
        return nullptr;
    }
    // This type's fields with every base's first, base-most first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    std::vector<const MethodInfo*> AllMethods() const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
    bool IsSubclassOf(const TypeInfo& other) const; // strict
    std::optional<std::int64_t> EnumValue(const std::string& member) const;
    std::string EnumName(std::int64_t value) const; // "" when no member has it
};

template <typename T> class TypeBuilder;
template <typename T> constexpr std::uint32_t HooksOf(); // platform/runtime/Component.h

namespace detail {
// std::vector says it is copy-assignable whatever its items are; look inside.
template <typename T> struct IsFieldCopyable : std::is_copy_assignable<T> {};
template <typename T, typename A> struct IsFieldCopyable<std::vector<T, A>> : IsFieldCopyable<T> {};
} // namespace detail

class Registry {
public:
    static Registry& Get();

    template <typename T>
    TypeBuilder<T>& Component(const std::string& name, const std::string& fullName = {});
    template <typename T> TypeBuilder<T>& Asset(const std::string& name, const std::string& fullName = {});
    template <typename T> TypeBuilder<T>& Record(const std::string& name, const std::string& fullName = {});
    template <typename E> TypeBuilder<E>& Enum(const std::string& name, const std::string& fullName = {});

    const TypeInfo* Find(std::type_index type) const;
    template <typename T> const TypeInfo* Find() const { return Find(typeid(T)); }
    // By short or full name; a short name that several types share finds none (see IsAmbiguous).
    const TypeInfo* FindByName(const std::string& name) const;
    bool IsAmbiguous(const std::string& shortName) const { return ambiguous_.count(shortName) > 0; }
    // Every registered type derived from `base` (directly or not), in registration order.
    std::vector<const TypeInfo*> SubclassesOf(std::type_index base, bool concreteOnly = true) const;
    const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return types_; }

    // The registered type of a live object (its most derived registered type).
    const TypeInfo* TypeOf(const Object& object) const;

    TypeInfo& Emplace(std::type_index type, const std::string& name, const std::string& fullName,
                      TypeKind kind, bool& created);

private:
    // The builder a registration call hands out: one per type, kept here so that a type's
    // `Bind(TypeBuilder<T>&)` can take it by reference; each call starts it afresh.
    template <typename T> TypeBuilder<T>& Builder(TypeInfo& info, bool fresh);
    void Link();
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, TypeInfo*> byName_;
    std::set<std::string> ambiguous_;
    std::map<std::type_index, std::shared_ptr<void>> builders_;
};

// Reads an object's registered fields from a JSON object of name -> value. Unknown fields and values
// that do not convert are errors in `ctx` (naming the field); the rest is still read.
bool ReadFields(const TypeInfo& type, Object& object, const Json& fields, ReadContext& ctx);
bool ReadRecordFields(const TypeInfo& type, void* record, const Json& fields, ReadContext& ctx);
Json WriteFields(const TypeInfo& type, Object& object);

// A value that breaks a check its field declares: where (the field, then record fields and list
// items: {"_levelData", "[2]", "_unlockPrice"}) and what is wrong ("must be 1 or more, not 0").
struct FieldProblem {
    std::vector<std::string> path;
    std::string message;
};
// Every declared check of `object`'s fields, into its records and their lists; none when all pass.
std::vector<FieldProblem> CheckFields(const TypeInfo& type, Object& object);
// The path as a reader names it: "_levelData[2]._unlockPrice".
std::string FieldPathText(const std::vector<std::string>& path);
// The address of a field of `object` (which must be of the field's declaring type or derived).
void* FieldAddress(const FieldInfo& field, Object& object);

// ---------------------------------------------------------------- builder

template <typename T> class TypeBuilder {
public:
    TypeBuilder(Registry& r, TypeInfo& info, bool fresh) : registry_(r), info_(info), fresh_(fresh) {}
    // Starts a registration call: a first one fills the type in, a repeated one changes nothing.
    void Begin(bool fresh) {
        fresh_ = fresh;
        last_ = Last::Type;
    }

    template <typename B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (!fresh_) return *this;
        info_.baseTypes.push_back(typeid(B));
        info_.base = registry_.Find(typeid(B));
        return *this;
    }
    TypeBuilder& Abstract() {
        if (fresh_) {
            info_.isAbstract = true;
            info_.createComponent = nullptr;
            info_.createAsset = nullptr;
        }
        return *this;
    }
    TypeBuilder& ExecutionOrder(int order) {
        if (fresh_) info_.executionOrder = order;
        return *this;
    }

    template <typename M, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(const std::string& name, M C::*member) {
        if (!fresh_) return *this;
        FieldInfo f = MakeField<M>(name);
        f.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        info_.fields.push_back(std::move(f));
        last_ = Last::Field;
        return *this;
    }
    // A field of a part that T holds by value, read and written as one of T's own fields: a class
    // split into parts keeps the names its scene data uses.
    template <typename M, typename P, typename C, typename D>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<D, P>
    TypeBuilder& Field(const std::string& name, P C::*part, M D::*member) {
        if (!fresh_) return *this;
        FieldInfo f = MakeField<M>(name);
        f.address = [part, member](void* owner) -> void* {
            return &(static_cast<D&>(static_cast<T*>(owner)->*part).*member);
        };
        info_.fields.push_back(std::move(f));
        last_ = Last::Field;
        return *this;
    }
    template <typename M> TypeBuilder& StaticField(const std::string& name, M* variable) {
        if (!fresh_) return *this;
        FieldInfo f = MakeField<M>(name);
        f.isStatic = true;
        f.address = [variable](void*) -> void* { return variable; };
        info_.fields.push_back(std::move(f));
        last_ = Last::Field;
        return *this;
    }

    // A setting the type's components share, held by the current world: `member` of the world's
    // `Slot` (SharedState::Get), read and written wherever a static field is.
    template <typename Slot, typename M> TypeBuilder& SharedField(const std::string& name, M Slot::*member) {
        if (!fresh_) return *this;
        FieldInfo f = MakeField<M>(name);
        f.isStatic = true;
        f.isShared = true;
        f.address = [member](void*) -> void* { return &(SharedState::Current().Get<Slot>().*member); };
        info_.fields.push_back(std::move(f));
        last_ = Last::Field;
        return *this;
    }

    // A member function; `params` names the parameters, `defaults` gives trailing defaults as JSON.
    template <typename R, typename C, typename... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(const std::string& name, R (C::*fn)(A...),
                                                         std::vector<std::string> params = {},
                                                         std::vector<Json> defaults = {}) {
        if (!fresh_) return *this;
        MethodInfo m = MakeMethod<R, A...>(name, std::move(params), std::move(defaults));
        m.invoke = [fn](void* self, const std::vector<Json>& args, Json& result, std::string& error) {
            return InvokeWith<R, A...>([&](A... a) -> R { return (static_cast<T*>(self)->*fn)(a...); }, args,
                                       result, error);
        };
        info_.methods.push_back(std::move(m));
        last_ = Last::Method;
        return *this;
    }
    template <typename R, typename C, typename... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(const std::string& name, R (C::*fn)(A...) const,
                                                         std::vector<std::string> params = {},
                                                         std::vector<Json> defaults = {}) {
        if (!fresh_) return *this;
        MethodInfo m = MakeMethod<R, A...>(name, std::move(params), std::move(defaults));
        m.invoke = [fn](void* self, const std::vector<Json>& args, Json& result, std::string& error) {
            return InvokeWith<R, A...>([&](A... a) -> R { return (static_cast<const T*>(self)->*fn)(a...); },
                                       args, result, error);
        };
        info_.methods.push_back(std::move(m));
        last_ = Last::Method;
        return *this;
    }
    template <typename R, typename... A>
    TypeBuilder& StaticMethod(const std::string& name, R (*fn)(A...), std::vector<std::string> params = {},
                              std::vector<Json> defaults = {}) {
        if (!fresh_) return *this;
        MethodInfo m = MakeMethod<R, A...>(name, std::move(params), std::move(defaults));
        m.isStatic = true;
        m.invoke = [fn](void*, const std::vector<Json>& args, Json& result, std::string& error) {
            return InvokeWith<R, A...>([&](A... a) -> R { return fn(a...); }, args, result, error);
        };
        info_.methods.push_back(std::move(m));
        last_ = Last::Method;
        return *this;
    }

    TypeBuilder& Value(const std::string& name, T value) {
        static_assert(std::is_enum_v<T>);
        if (fresh_) info_.enumMembers.push_back({name, static_cast<std::int64_t>(value)});
        return *this;
    }

    // Metadata and attributes apply to the last field or method added, or to the type before any.
    TypeBuilder& Meta(const std::string& key, const std::string& value = "true") {
        if (!fresh_) return *this;
        if (last_ == Last::Field)
            info_.fields.back().meta[key] = value;
        else if (last_ == Last::Method)
            info_.methods.back().meta[key] = value;
        else
            info_.meta[key] = value;
        return *this;
    }
    template <typename A> TypeBuilder& Attribute(A attribute) {
        if (!fresh_) return *this;
        if (last_ == Last::Field)
            info_.fields.back().attributes.emplace_back(std::move(attribute));
        else if (last_ == Last::Method)
            info_.methods.back().attributes.emplace_back(std::move(attribute));
        else
            info_.attributes.emplace_back(std::move(attribute));
        return *this;
    }

    // Checks of the last field added, run on scene data when it is read (CheckFields): a number of at
    // least `min`, above `min`, at most `max`; a reference or a text that is set.
    TypeBuilder& AtLeast(double min);
    TypeBuilder& Above(double min);
    TypeBuilder& AtMost(double max);
    TypeBuilder& Required();

    TypeInfo& Info() { return info_; }

private:
    TypeBuilder& Check(std::function<std::string(const Json&)> check) {
        if (fresh_ && last_ == Last::Field) info_.fields.back().checks.push_back(std::move(check));
        return *this;
    }
    enum class Last { Type, Field, Method };

    template <typename M> FieldInfo MakeField(const std::string& name) {
        FieldInfo f;
        f.name = name;
        f.typeName = ValueTypeName<M>();
        f.valueType = typeid(M);
        f.declaringType = &info_;
        f.read = [](void* field, const Json& v, ReadContext& ctx) {
            return ReadValue(v, *static_cast<M*>(field), ctx);
        };
        f.write = [](const void* field) { return WriteValue(*static_cast<const M*>(field)); };
        if constexpr (IsVector<M>::value)
            f.itemType = typeid(typename IsVector<M>::Element);
        else
            f.itemType = typeid(M);
        if constexpr (detail::IsFieldCopyable<M>::value)
            f.copy = [](void* target, const void* source) {
                *static_cast<M*>(target) = *static_cast<const M*>(source);
            };
        if constexpr (IsWeak<M>::value) {
            f.remap = [](void* field, const std::function<Object*(Object*)>& map) {
                RemapReference(*static_cast<M*>(field), map);
            };
        } else if constexpr (IsVector<M>::value) {
            if constexpr (IsWeak<typename IsVector<M>::Element>::value)
                f.remap = [](void* field, const std::function<Object*(Object*)>& map) {
                    for (auto& reference : *static_cast<M*>(field))
                        RemapReference(reference, map);
                };
        }
        return f;
    }

    template <typename W>
    static void RemapReference(W& reference, const std::function<Object*(Object*)>& map) {
        using Target = typename IsWeak<W>::Target;
        if (Target* target = reference.Get()) reference.Reset(dynamic_cast<Target*>(map(target)));
    }

    template <typename R, typename... A>
    MethodInfo MakeMethod(const std::string& name, std::vector<std::string> params,
                          std::vector<Json> defaults) {
        MethodInfo m;
        m.name = name;
        m.declaringType = &info_;
        m.returnType = ValueTypeName<R>();
        std::vector<std::string> typeNames{ValueTypeName<std::decay_t<A>>()...};
        for (std::size_t i = 0; i < typeNames.size(); ++i) {
            ParameterInfo p;
            p.name = i < params.size() ? params[i] : "arg" + std::to_string(i);
            p.typeName = typeNames[i];
            const std::size_t firstDefault = typeNames.size() - std::min(defaults.size(), typeNames.size());
            if (i >= firstDefault) p.defaultValue = defaults[i - firstDefault];
            m.parameters.push_back(std::move(p));
        }
        m.declaringType = &info_;
        return m;
    }

    template <typename R, typename... A, typename F>
    static bool InvokeWith(F&& call, const std::vector<Json>& args, Json& result, std::string& error) {
        std::tuple<std::decay_t<A>...> values{};
        bool ok = true;
        std::size_t i = 0;
        auto convert = [&](auto& out) {
            if (i < args.size() && ok) {
                ReadContext ctx;
                if (!ReadValue(args[i], out, ctx)) {
                    ok = false;
                    error = "argument " + std::to_string(i) + ": " + ctx.FirstError();
                }
            }
            ++i;
        };
        std::apply([&](auto&... v) { (convert(v), ...); }, values);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            std::apply([&](auto&... v) { call(v...); }, values);
            result = nullptr;
        } else {
            result = WriteValue(std::apply([&](auto&... v) { return call(v...); }, values));
        }
        return true;
    }

    Registry& registry_;
    TypeInfo& info_;
    bool fresh_;
    Last last_ = Last::Type;
};

namespace detail {
std::string NumberText(double value);
std::string CheckNumber(const Json& value, double bound, bool inclusive, bool upper);
std::string CheckRequired(const Json& value);
} // namespace detail

template <typename T> TypeBuilder<T>& TypeBuilder<T>::AtLeast(double min) {
    return Check([min](const Json& v) { return detail::CheckNumber(v, min, true, false); });
}
template <typename T> TypeBuilder<T>& TypeBuilder<T>::Above(double min) {
    return Check([min](const Json& v) { return detail::CheckNumber(v, min, false, false); });
}
template <typename T> TypeBuilder<T>& TypeBuilder<T>::AtMost(double max) {
    return Check([max](const Json& v) { return detail::CheckNumber(v, max, true, true); });
}
template <typename T> TypeBuilder<T>& TypeBuilder<T>::Required() {
    return Check([](const Json& v) { return detail::CheckRequired(v); });
}

// A method's defaults are filled in by the caller (the inspector), which knows which arguments were
// given; InvokeMethod does that for the plain case.
bool InvokeMethod(const MethodInfo& method, void* self, std::vector<Json> args, Json& result,
                  std::string& error);

template <typename T> TypeBuilder<T>& Registry::Builder(TypeInfo& info, bool fresh) {
    std::shared_ptr<void>& slot = builders_[info.type];
    if (!slot) slot = std::make_shared<TypeBuilder<T>>(*this, info, fresh);
    auto& builder = *static_cast<TypeBuilder<T>*>(slot.get());
    builder.Begin(fresh);
    return builder;
}

template <typename T>
TypeBuilder<T>& Registry::Component(const std::string& name, const std::string& fullName) {
    static_assert(std::is_base_of_v<Engine::Component, T>);
    bool fresh = false;
    TypeInfo& info = Emplace(typeid(T), name, fullName, TypeKind::Component, fresh);
    if (fresh) {
        info.executionOrder = T::kExecutionOrder;
        info.hooks = HooksOf<T>();
        info.castFromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.createComponent = [] { return std::unique_ptr<Engine::Component>(std::make_unique<T>()); };
        } else {
            info.isAbstract = true;
        }
    }
    return Builder<T>(info, fresh);
}

template <typename T> TypeBuilder<T>& Registry::Asset(const std::string& name, const std::string& fullName) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    bool fresh = false;
    TypeInfo& info = Emplace(typeid(T), name, fullName, TypeKind::DataAsset, fresh);
    if (fresh) {
        info.castFromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createAsset = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
        else
            info.isAbstract = true;
    }
    return Builder<T>(info, fresh);
}

template <typename T> TypeBuilder<T>& Registry::Record(const std::string& name, const std::string& fullName) {
    bool fresh = false;
    TypeInfo& info = Emplace(typeid(T), name, fullName, TypeKind::Record, fresh);
    if (fresh) info.createRecord = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    return Builder<T>(info, fresh);
}

template <typename E> TypeBuilder<E>& Registry::Enum(const std::string& name, const std::string& fullName) {
    static_assert(std::is_enum_v<E>);
    bool fresh = false;
    TypeInfo& info = Emplace(typeid(E), name, fullName, TypeKind::Enum, fresh);
    return Builder<E>(info, fresh);
}

} // namespace Engine
