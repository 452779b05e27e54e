/*
 * Turns registered C++ types into data and back: JSON values go into fields through type-erased
 * addresses and readers, and come out again through writers. Types enter the one registry through
 * Emplace, which also links subclasses to bases, and every later lookup, by type, name or live
 * object, depends on that table. Reading walks the JSON object, finds each named field, asks for
 * its address in the target and lets the field's own reader convert the value, while the read
 * context tracks the path so that an error says where it arose. Checks work the other way round:
 * the object is first written to JSON, and the declared rules then run over that written form,
 * down through nested records.
 */
#include "platform/reflection/Reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// ---------------------------------------------------------------- read context

void ReadContext::Error(const std::string& message) {
    // The location is turned into text now, so the message keeps the path that was current when
    // the error arose, whatever is read afterwards.
    errors_.push_back(Where() + ": " + message);
}

// Hands back the segment it displaced so that the caller can put it back later. With an empty path
// there is nothing to displace: the segment is pushed and the returned text is empty.
std::string ReadContext::ReplaceField(std::string segment) {
    if (fieldPath_.empty()) {
        fieldPath_.push_back(std::move(segment));
        return {};
    }
    std::swap(fieldPath_.back(), segment);
    return segment;
}

std::string ReadContext::FieldPath() const {
    std::string p;
    for (const auto& s : fieldPath_) {
        // List indices attach without a dot: "a", "[2]", "b" gives "a[2].b". Looking at the front
        // character means that a segment after the first must not be empty.
        if (!p.empty() && s.front() != '[') p += '.';
        p += s;
    }
    return p;
}

// Joins file, object path and field path with ": " and leaves out the parts that are empty, so an
// error in unnamed data at field "a" starts with "<data>: a".
std::string ReadContext::Where() const {
    std::string w = file.empty() ? std::string("<data>") : file;
    if (!objectPath.empty()) w += ": " + objectPath;
    const std::string f = FieldPath();
    if (!f.empty()) w += ": " + f;
    return w;
}

// Null is the one value accepted here, and it clears the reference at once. For anything else
// `assign` is not called, so the target keeps what it had.
bool ReadContext::ReadObjectReference(const Json& value, std::type_index,
                                      std::function<void(Object*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return true;
    }
    Error("references to scene objects cannot be resolved here");
    return false;
}

bool ReadContext::ReadTemplateReference(const Json& value,
                                        std::function<void(const ObjectTemplate*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return true;
    }
    Error("references to object templates cannot be resolved here");
    return false;
}

bool ReadContext::ReadAssetReference(const Json& value, std::type_index,
                                     std::function<void(DataAsset*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return true;
    }
    Error("references to data assets cannot be resolved here");
    return false;
}

// Scalars are shown with their value, arrays and objects by kind alone, so an error message does
// not grow with the size of the data.
std::string JsonKindName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool (" + v.dump() + ")";
    case Json::value_t::string:
        return "text (" + v.dump() + ")";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number (" + v.dump() + ")";
    default:
        return "a value";
    }
}

namespace detail {
namespace {
// Compares as double, before the value is narrowed: 1e39 is a fine double but lies beyond the
// largest float, about 3.4e38. A NaN fails the comparison as well and is reported.
bool FitsFloat(const Json& number, ReadContext& ctx) {
    if (std::abs(number.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max())) return true;
    ctx.Error("number out of range: " + number.dump());
    return false;
}
} // namespace

// Accepts two forms: an array of exactly `n` numbers, or an object with any subset of the `n`
// names. Values are stored as they are converted, so a failure can leave `out` partly changed:
// with [1, 2, "x"] the first two are already written when the third is refused.
bool ReadFloats(const Json& v, float* out, int n, const char* const* names, ReadContext& ctx,
                const char* what) {
    if (v.is_array()) {
        if (static_cast<int>(v.size()) != n) {
            ctx.Error(std::string("expected ") + std::to_string(n) + " numbers for a " + what + ", found " +
                      std::to_string(v.size()));
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!v[static_cast<std::size_t>(i)].is_number()) {
                ctx.Error(std::string("expected numbers for a ") + what + ", found " + v.dump());
                return false;
            }
            if (!FitsFloat(v[static_cast<std::size_t>(i)], ctx)) return false;
            out[i] = v[static_cast<std::size_t>(i)].get<float>();
        }
        return true;
    }
    if (v.is_object()) {
        // All member names are checked before anything is stored, so a misspelt name leaves `out`
        // as it was.
        for (auto it = v.begin(); it != v.end(); ++it) {
            const bool known =
                std::any_of(names, names + n, [&](const char* name) { return it.key() == name; });
            if (!known) {
                ctx.Error(std::string("unknown member \"") + it.key() + "\" of a " + what);
                return false;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (!v.contains(names[i])) continue; // missing members keep their value
            const Json& c = v[names[i]];
            if (!c.is_number()) {
                ctx.Error(std::string("expected a number for ") + what + "." + names[i] + ", found " +
                          JsonKindName(c));
                return false;
            }
            if (!FitsFloat(c, ctx)) return false;
            out[i] = c.get<float>();
        }
        return true;
    }
    ctx.Error(std::string("expected a ") + what + " (an array of " + std::to_string(n) + " numbers), found " +
              JsonKindName(v));
    return false;
}

// Produces the array form, which ReadFloats accepts when it is called with the same `n`.
Json WriteFloats(const float* in, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(in[i]);
    return a;
}
} // namespace detail

// ---------------------------------------------------------------- type info

namespace {
// Members of a type and its bases, base-most first.
template <typename M>
std::vector<const M*> BaseFirst(const TypeInfo* type, std::vector<M> TypeInfo::*members) {
    // Follows the single `base` link of each type, so members of a second direct base are not
    // included. The pointers returned point into the types' own vectors and go stale if members
    // are added to those types later.
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = type; t; t = t->base)
        chain.push_back(t);
    std::vector<const M*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const M& m : (*it)->*members)
            out.push_back(&m);
    return out;
}

// The first member of that name, the type's own before its bases'.
template <typename M>
const M* Nearest(const TypeInfo* type, std::vector<M> TypeInfo::*members, const std::string& name) {
    // A member declared again in a derived type hides the base's one of the same name, whereas
    // BaseFirst lists both.
    for (const TypeInfo* t = type; t; t = t->base)
        for (const M& m : t->*members)
            if (m.name == name) return &m;
    return nullptr;
}
} // namespace

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    return BaseFirst(this, &TypeInfo::fields);
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    return Nearest(this, &TypeInfo::fields, fieldName);
}

std::vector<const MethodInfo*> TypeInfo::AllMethods() const {
    return BaseFirst(this, &TypeInfo::methods);
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    return Nearest(this, &TypeInfo::methods, methodName);
}

// Compares type ids only, so `other` need not be registered, and a type is not a subclass of
// itself because its own id is not among its bases.
bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    const Registry& r = Registry::Get();
    // Walk direct bases, registered or not, through the registry.
    std::vector<std::type_index> frontier = baseTypes;
    while (!frontier.empty()) {
        const std::type_index t = frontier.back();
        frontier.pop_back();
        // Compared before the lookup, so an unregistered base can still match. Its own bases are
        // unknown, though, so the walk ends there on that branch.
        if (t == other.type) return true;
        if (const TypeInfo* b = r.Find(t))
            frontier.insert(frontier.end(), b->baseTypes.begin(), b->baseTypes.end());
    }
    return false;
}

std::optional<std::int64_t> TypeInfo::EnumValue(const std::string& member) const {
    for (auto& m : enumMembers)
        if (m.name == member) return m.value;
    return std::nullopt;
}

// When several members share a value, the one registered first gives the name.
std::string TypeInfo::EnumName(std::int64_t value) const {
    for (auto& m : enumMembers)
        if (m.value == value) return m.name;
    return {};
}

// ---------------------------------------------------------------- registry

Registry& Registry::Get() {
    // Built on first use, so code that registers types during static initialisation finds it ready
    // whatever the order of the source files.
    static Registry registry;
    return registry;
}

// The first registration of a type wins. A repeated call returns the existing entry, ignores the
// names and kind it was given, and reports `created` as false, which makes the builder calls that
// follow change nothing.
TypeInfo& Registry::Emplace(std::type_index type, const std::string& name, const std::string& fullName,
                            TypeKind kind, bool& created) {
    if (auto it = byType_.find(type); it != byType_.end()) {
        created = false;
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->fullName = fullName.empty() ? name : fullName;
    info->type = type;
    info->kind = kind;
    TypeInfo& ref = *info;
    // Each entry has its own allocation, so its address stays the same while the vector grows. The
    // two maps, the `base` links and the builders all hold that address.
    types_.push_back(std::move(info));
    byType_[type] = &ref;
    // Full names are unique; a short name two types share answers neither, so data must use the
    // full name instead of getting whichever type registered first.
    byName_[ref.fullName] = &ref;
    if (ref.name != ref.fullName) {
        // With "A.Menu" registered first, "Menu" points to it; when "B.Menu" arrives the insertion
        // fails and "Menu" becomes ambiguous. If the entry found has "Menu" as its full name, it
        // keeps the name and nothing is marked.
        auto [it, inserted] = byName_.try_emplace(ref.name, &ref);
        if (!inserted && it->second->fullName != ref.name) ambiguous_.insert(ref.name);
    }
    created = true;
    // The new type has no bases recorded yet, as the builder adds them afterwards. This pass is
    // for types registered earlier that were waiting for this one as their base.
    Link();
    return ref;
}

void Registry::Link() {
    // Bases may be registered after their subclasses.
    for (auto& t : types_)
        if (!t->base)
            for (const auto& b : t->baseTypes)
                if (const TypeInfo* bi = Find(b)) {
                    // The first direct base that is registered is taken, in declaration order. A
                    // type already linked is skipped on later passes, so this one stays even if an
                    // earlier-listed base is registered afterwards.
                    t->base = bi;
                    break;
                }
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::FindByName(const std::string& name) const {
    // Must come before the lookup, because the name map still holds the first type that claimed
    // the shared name.
    if (ambiguous_.count(name)) return nullptr;
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::SubclassesOf(std::type_index base, bool concreteOnly) const {
    std::vector<const TypeInfo*> out;
    const TypeInfo* b = Find(base);
    // Stands in for a base that is not registered itself: IsSubclassOf looks at nothing but the
    // `type` of its argument, so types that list such a base are still found.
    TypeInfo probe;
    probe.type = base;
    const TypeInfo& target = b ? *b : probe;
    for (auto& t : types_) {
        if (t->type == base || (concreteOnly && t->isAbstract)) continue;
        if (t->IsSubclassOf(target)) out.push_back(t.get());
    }
    return out;
}

const TypeInfo* Registry::TypeOf(const Object& object) const {
    if (auto it = byType_.find(typeid(object)); it != byType_.end()) return it->second;
    // Not registered itself: the most derived registered type it is an instance of.
    const TypeInfo* best = nullptr;
    // If an object's class is unregistered but derives from B, which derives from A, both casts
    // succeed and B replaces A whichever was registered first. Between two matching types that are
    // not related, the earlier registration stays. With no match the result is null.
    for (auto& t : types_) {
        if (!t->castFromObject || !t->castFromObject(const_cast<Object*>(&object))) continue;
        if (!best || t->IsSubclassOf(*best)) best = t.get();
    }
    return best;
}

// The object is cast to the declaring type first, because the address function treats its argument
// as exactly that type, and a base part need not start where the Object part does. The result is
// null when the object is not of that type or the type has no cast, as with records.
void* FieldAddress(const FieldInfo& field, Object& object) {
    if (field.isStatic) return field.address(nullptr);
    void* self = field.declaringType && field.declaringType->castFromObject
                     ? field.declaringType->castFromObject(&object)
                     : nullptr;
    return self ? field.address(self) : nullptr;
}

namespace {
// Reads each named field into the address `addressOf` gives for it (nullptr: not this object's).
template <typename AddressOf>
bool ReadEachField(const TypeInfo& type, const Json& fields, ReadContext& ctx, AddressOf addressOf) {
    // ReadRecordValue leads back here for a record inside a record, so each level opens a scope of
    // its own. When the scope does not allow another level, nothing is read.
    NestingScope nested(ctx);
    if (!nested.Ok()) return false;
    bool ok = true;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Opened before anything can fail: the messages below do not name the field and rely on
        // the path held in the context.
        FieldScope scope(ctx, it.key());
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            ctx.Error("unknown field of " + type.name);
            ok = false;
            continue;
        }
        void* addr = addressOf(*f);
        if (!addr) {
            ctx.Error("field does not belong to this object");
            ok = false;
            continue;
        }
        // The read stands on the left of && so that it still runs after an earlier field has
        // failed; swapped, the first error would stop all later fields from being read.
        ok = f->read(addr, it.value(), ctx) && ok;
    }
    return ok;
}
} // namespace

// False means that at least one field failed, not that the object is unchanged: the fields that
// converted are already set, and fields absent from the data keep their values.
bool ReadFields(const TypeInfo& type, Object& object, const Json& fields, ReadContext& ctx) {
    if (!fields.is_object()) {
        ctx.Error("expected an object of fields for " + type.name + ", found " + JsonKindName(fields));
        return false;
    }
    return ReadEachField(type, fields, ctx, [&](const FieldInfo& f) { return FieldAddress(f, object); });
}

bool ReadRecordFields(const TypeInfo& type, void* record, const Json& fields, ReadContext& ctx) {
    if (!fields.is_object()) {
        ctx.Error("expected an object for " + type.name + ", found " + JsonKindName(fields));
        return false;
    }
    // Records have no cast from Object, so the record's address goes unchanged to inherited fields
    // too. This relies on a base part starting at the record's own address.
    return ReadEachField(type, fields, ctx, [&](const FieldInfo& f) {
        return f.isStatic ? f.address(nullptr) : f.address(record);
    });
}

Json WriteFields(const TypeInfo& type, Object& object) {
    // Fields come base-most first, so when a derived type declares a name again, its value
    // replaces the base's under that key. Fields without an address in this object are left out.
    Json out = Json::object();
    for (const FieldInfo* f : type.AllFields())
        if (void* addr = FieldAddress(*f, object)) out[f->name] = f->write(addr);
    return out;
}

// Takes the arguments by value because missing ones are appended to the list. With three
// parameters of which the last has a default, two arguments are completed to three, one argument
// fails on the second parameter, and four are refused.
bool InvokeMethod(const MethodInfo& method, void* self, std::vector<Json> args, Json& result,
                  std::string& error) {
    if (args.size() > method.parameters.size()) {
        error = method.name + " takes " + std::to_string(method.parameters.size()) + " arguments";
        return false;
    }
    for (std::size_t i = args.size(); i < method.parameters.size(); ++i) {
        if (!method.parameters[i].defaultValue) {
            error = method.name + ": missing argument " + method.parameters[i].name;
            return false;
        }
        args.push_back(*method.parameters[i].defaultValue);
    }
    return method.invoke(self, args, result, error);
}

// ---------------------------------------------------------------- registry bridges of the value codec

bool ReadEnumValue(std::type_index type, const Json& v, std::int64_t& out, ReadContext& ctx) {
    // An enumeration that is not registered has no member table: any integer that fits is accepted
    // for it, while text is refused by the last error below.
    const TypeInfo* info = Registry::Get().Find(type);
    const std::string name = info ? info->name : std::string("enumeration");
    if (v.is_number_integer()) {
        // A number stands for the member of that value; any other would leave the field outside
        // every member, which no code that switches over it expects.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <=
                                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                              : true;
        // An unsigned value above the signed maximum would turn negative when converted and could
        // then match a member by accident. The 0 is only a filler, as `fits` is tested again
        // before the value is used.
        const std::int64_t value = fits ? v.get<std::int64_t>() : 0;
        if (fits && (!info || !info->EnumName(value).empty())) {
            out = value;
            return true;
        }
        std::string members;
        if (info)
            for (auto& m : info->enumMembers)
                members += (members.empty() ? "" : ", ") + m.name + " = " + std::to_string(m.value);
        ctx.Error(v.dump() + " is not a member of " + name + (members.empty() ? "" : " (" + members + ")"));
        return false;
    }
    if (v.is_string() && info) {
        if (auto value = info->EnumValue(v.get<std::string>())) {
            out = *value;
            return true;
        }
        std::string members;
        for (auto& m : info->enumMembers)
            members += (members.empty() ? "" : ", ") + m.name;
        ctx.Error("\"" + v.get<std::string>() + "\" is not a member of " + name + " (" + members + ")");
        return false;
    }
    ctx.Error("expected a member of " + name + ", found " + JsonKindName(v));
    return false;
}

// Writes the name, which ReadEnumValue maps back to the same value. The plain number is written
// when the type is not registered or no member has the value.
Json WriteEnumValue(std::type_index type, std::int64_t value) {
    const TypeInfo* info = Registry::Get().Find(type);
    if (info) {
        const std::string n = info->EnumName(value);
        if (!n.empty()) return n;
    }
    return value;
}

bool ReadRecordValue(std::type_index type, const Json& v, void* record, ReadContext& ctx) {
    const TypeInfo* info = Registry::Get().Find(type);
    // The kind matters because `record` is an untyped address that the field functions will treat
    // as an object of this very type.
    if (!info || info->kind != TypeKind::Record) {
        ctx.Error(std::string("values of type ") + type.name() + " cannot be read (type not registered)");
        return false;
    }
    return ReadRecordFields(*info, record, v, ctx);
}

Json WriteRecordValue(std::type_index type, const void* record) {
    const TypeInfo* info = Registry::Get().Find(type);
    // An unregistered type is written as null, without an error.
    if (!info) return nullptr;
    Json out = Json::object();
    for (const FieldInfo* f : info->AllFields())
        out[f->name] = f->write(f->isStatic ? f->address(nullptr) : f->address(const_cast<void*>(record)));
    return out;
}

std::string RegisteredTypeName(std::type_index type) {
    const TypeInfo* info = Registry::Get().Find(type);
    return info ? info->name : std::string("?");
}

} // namespace Engine

namespace Engine {

// ---------------------------------------------------------------- declared checks

namespace detail {

std::string NumberText(double value) {
    // Whole numbers are shown without a fraction, so 3.0 reads "3" and not "3.0". Below 1e15 a
    // double holds every whole number exactly and the cast cannot overflow; other values, such as
    // 0.5, use the JSON form.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return Json(value).dump();
}

// An empty result means that the value passes, and so does anything that is not a number. For
// example, Above(0) calls this with `inclusive` and `upper` false: a value of 0 fails 0 > 0 and
// gives "must be above 0, not 0".
std::string CheckNumber(const Json& value, double bound, bool inclusive, bool upper) {
    if (!value.is_number()) return {};
    const double v = value.get<double>();
    const bool ok = upper ? (inclusive ? v <= bound : v < bound) : (inclusive ? v >= bound : v > bound);
    if (ok) return {};
    const std::string b = NumberText(bound);
    const std::string rule = upper ? "must be at most " + b : inclusive ? "must be " + b + " or more" : "must be above " + b;
    return rule + ", not " + NumberText(v);
}

// Only null and empty text count as unset. Zero, false and an empty list all pass.
std::string CheckRequired(const Json& value) {
    if (value.is_null()) return "is missing";
    if (value.is_string() && value.get<std::string>().empty()) return "is empty";
    return {};
}

} // namespace detail

namespace {

// Looks at types alone, without any values, to tell whether writing the object out is worth the
// cost. Record types can contain each other through lists, A holding B and B holding A, and the
// depth limit ends such a cycle.
bool HasChecks(const TypeInfo& type, int depth = 0) {
    if (depth > 16) return false;
    for (const FieldInfo* f : type.AllFields()) {
        if (!f->checks.empty()) return true;
        const TypeInfo* item = Registry::Get().Find(f->itemType);
        // A record that holds items of its own type needs no descent, since this loop is already
        // looking at that type's fields.
        if (item && item->kind == TypeKind::Record && item != &type && HasChecks(*item, depth + 1)) return true;
    }
    return false;
}

// `path` is one vector shared by the whole descent: every push is matched by a pop before the
// function moves on, and each problem stores its own copy. Records more than 16 levels down are
// not checked.
void CheckValues(const TypeInfo& type, const Json& values, std::vector<std::string>& path,
                 std::vector<FieldProblem>& out, int depth) {
    if (depth > 16 || !values.is_object()) return;
    for (const FieldInfo* f : type.AllFields()) {
        // A static field's value belongs to no single object, so its checks are not run here.
        if (f->isStatic) continue;
        const auto it = values.find(f->name);
        if (it == values.end()) continue;
        path.push_back(f->name);
        // A check sees the field's whole value. A number bound on a list field therefore passes,
        // because an array is not a number; bounds on items take effect through the fields of the
        // item's record type.
        for (const auto& check : f->checks)
            if (std::string problem = check(*it); !problem.empty()) out.push_back({path, std::move(problem)});
        const TypeInfo* item = Registry::Get().Find(f->itemType);
        if (item && item->kind == TypeKind::Record) {
            if (it->is_array()) {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    // The index becomes a segment of its own, so a problem in the third item
                    // carries "[2]" between the list's name and the record field's name. Depth
                    // counts record levels, with no extra step for the list.
                    path.push_back("[" + std::to_string(i) + "]");
                    CheckValues(*item, (*it)[i], path, out, depth + 1);
                    path.pop_back();
                }
            } else {
                CheckValues(*item, *it, path, out, depth + 1);
            }
        }
        path.pop_back();
    }
}

} // namespace

std::vector<FieldProblem> CheckFields(const TypeInfo& type, Object& object) {
    std::vector<FieldProblem> out;
    // Most of the work lies in writing every field to JSON, so a type with no checks at all
    // returns before that.
    if (!HasChecks(type)) return out;
    std::vector<std::string> path;
    CheckValues(type, WriteFields(type, object), path, out, 0);
    return out;
}

// Joins segments by the same rule as ReadContext::FieldPath, so a failed check and a read error
// name a field in the same way.
std::string FieldPathText(const std::vector<std::string>& path) {
    std::string p;
    for (const auto& s : path) {
        if (!p.empty() && s.front() != '[') p += '.';
        p += s;
    }
    return p;
}

} // namespace Engine
