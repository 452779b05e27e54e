/*
 * Turns JSON object definitions into PreparedObject trees, then creates those trees in a scene.
 * ReadRoot descends through the children recursively, reports errors to the shared context and
 * goes on after a bad value, while ids_ gathers raw pointers to the prepared objects and the
 * context gathers references by id. ResolveReferences pairs each gathered reference with an entry
 * of resolved_ at the same index, and Build creates the objects before it assigns the references
 * by that index. The order is therefore fixed: read the roots, resolve once they are in, and build
 * only when both succeeded.
 */
#include "platform/scene/ObjectTree.h"

#include "platform/base/Log.h"
#include "platform/reflection/ReadCheck.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/scene/SceneReadContext.h"

#include <cassert>

namespace Engine {

namespace {
// An empty parent adds no slash: "" and "Station" give "Station", while "Station" and "Door" give
// "Station/Door".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Puts the context's object path back when a read returns.
struct ObjectPathScope {
    ReadContext& ctx;
    // A copy, not a reference, because the constructor's body overwrites the context's path right
    // after it is saved.
    std::string saved;
    ObjectPathScope(ReadContext& c, const std::string& path) : ctx(c), saved(c.objectPath) {
        ctx.objectPath = path;
    }
    ~ObjectPathScope() { ctx.objectPath = saved; }
};
} // namespace

ObjectTree::ObjectTree(SceneReadContext& ctx) : ctx_(ctx) {
    // The context refuses references by id until this is switched on; here they can be accepted
    // because the tree holds the objects the ids stand for.
    ctx_.AcceptObjectReferences(true);
}

ObjectTree::~ObjectTree() = default;

bool ObjectTree::ReadRoot(const Json& definition, const std::string& position) {
    auto root = std::make_unique<PreparedObject>();
    const bool ok = ReadObject(definition, *root, "", position);
    // Kept even when reading failed: ids_ may already point at this object or at one below it, and
    // later duplicate checks read the path through that pointer.
    roots_.push_back(std::move(root));
    return ok;
}

// Settles the object's name and path first, then hands a template copy to ReadTemplateCopy or
// reads the remaining keys itself, calling itself for the children. The result is false if
// anything in the object or below it failed, but the siblings and other keys are still read so
// that their errors show up too.
bool ObjectTree::ReadObject(const Json& def, PreparedObject& out, const std::string& parentPath,
                            const std::string& position) {
    // Counted before any check, so malformed definitions and template copies count as well.
    ++objectCount_;
    // The name is not known yet, so errors up to that point carry the position, such as
    // "Station/children[2]".
    ObjectPathScope at(ctx_, Join(parentPath, position));
    // Held for the whole call, so one scope is alive per level of children; when it refuses, this
    // branch is not read any deeper.
    NestingScope nested(ctx_);
    if (!nested.Ok()) return false;
    if (!def.is_object()) {
        ctx_.Error("expected an object definition, found " + JsonKindName(def));
        return false;
    }
    bool ok = true;
    const auto name = def.find("name");
    const auto copyOf = def.find("template");
    // Three cases: a usable name is taken as it is; a template copy without a "name" key borrows
    // the template's name, with nameGiven left false so that BuildObject does not rename the copy;
    // anything else is an error. A copy whose "name" is empty or not text falls into the last case
    // too.
    if (name != def.end() && name->is_string() && !name->get<std::string>().empty()) {
        out.name = name->get<std::string>();
        out.path = Join(parentPath, out.name);
        out.nameGiven = true;
    } else if (copyOf != def.end() && name == def.end() && copyOf->is_string()) {
        // A template copy keeps its root's name unless the definition gives one.
        out.name = copyOf->get<std::string>();
        out.path = Join(parentPath, out.name);
    } else {
        // The position stands in for the name so that reading can go on and errors further down
        // still have a path, such as "objects[3]/children[0]".
        out.name = position;
        out.path = Join(parentPath, position);
        FieldScope field(ctx_, "name");
        ctx_.Error(name == def.end() ? "an object needs a \"name\""
                                     : "the name must be text, found " + JsonKindName(*name));
        ok = false;
    }
    // Later errors use the path with the real name; the scope opened at the top still restores the
    // caller's path.
    ctx_.objectPath = out.path;
    // The copy is read before ok is looked at, so a bad name does not hide the errors in its other
    // keys.
    if (copyOf != def.end()) return ReadTemplateCopy(def, out) && ok;

    for (auto it = def.begin(); it != def.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") continue;
        if (key == "children") {
            // A child's errors are its own: they start from its path, not from this field.
            if (!v.is_array()) {
                FieldScope field(ctx_, key);
                ctx_.Error("expected an array of objects, found " + JsonKindName(v));
                ok = false;
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                auto child = std::make_unique<PreparedObject>();
                // The call stands left of "&& ok" so that it runs even after an earlier failure;
                // the other way round, the first error would silence the rest.
                ok = ReadObject(v[i], *child, out.path, "children[" + std::to_string(i) + "]") && ok;
                // Added even when it failed, for the same reason as a root: ids_ may point at it.
                // Each child has its own allocation, so its address survives the vector growing.
                out.children.push_back(std::move(child));
            }
            continue;
        }
        FieldScope field(ctx_, key);
        if (key == "id") {
            ok = ReadId(v, out) && ok;
        } else if (key == "tag") {
            ok = ReadValue(v, out.tag, ctx_) && ok;
        } else if (key == "layer") {
            ok = ReadLayer(v, out) && ok;
        } else if (key == "active") {
            ok = ReadValue(v, out.active, ctx_) && ok;
        } else if (key == "transform") {
            ok = ReadTransform(v, out) && ok;
        } else if (key == "components") {
            ok = ReadComponents(v, out) && ok;
        } else {
            ctx_.Error(
                "unknown key of an object (expected name, id, tag, layer, active, transform, components, "
                "children)");
            ok = false;
        }
    }
    return ok;
}

// Ids are unique across the whole tree, not per root, since the roots share ids_. The first object
// to claim an id keeps it and a later one is refused with the path of the first, which works
// because ReadObject sets the path before it reads the id.
bool ObjectTree::ReadId(const Json& v, PreparedObject& out) {
    if (!v.is_string() || v.get<std::string>().empty()) {
        ctx_.Error("the id must be text, found " + JsonKindName(v));
        return false;
    }
    out.id = v.get<std::string>();
    if (auto used = ids_.find(out.id); used != ids_.end()) {
        ctx_.Error("the id \"" + out.id + "\" is already used by " + used->second->path);
        return false;
    }
    ids_[out.id] = &out;
    return true;
}

// Reads the keys that a copy may override and notes which ones were present, because a default in
// PreparedObject looks the same as a value written out: "tag": "Untagged" must replace the
// template's tag, a missing tag must not.
bool ObjectTree::ReadTemplateCopy(const Json& def, PreparedObject& out) {
    bool ok = true;
    for (auto it = def.begin(); it != def.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") continue;
        FieldScope field(ctx_, key);
        if (key == "template") {
            // The bare name is wrapped again because ReadTemplateReference expects a whole
            // reference object. Wrapping also turns a null template into an error, since only a
            // reference that is itself null is accepted there. The callback runs before the call
            // returns, so capturing out by reference is enough.
            ok = ctx_.ReadTemplateReference(Json{{"template", v}}, [&out](const ObjectTemplate* t) {
                out.instanceOf = t;
            }) && ok;
        } else if (key == "id") {
            ok = ReadId(v, out) && ok;
        } else if (key == "tag") {
            out.tagGiven = true;
            ok = ReadValue(v, out.tag, ctx_) && ok;
        } else if (key == "layer") {
            out.layerGiven = true;
            ok = ReadLayer(v, out) && ok;
        } else if (key == "active") {
            ok = ReadValue(v, out.active, ctx_) && ok;
        } else if (key == "transform") {
            ok = ReadTransform(v, out) && ok;
            // One flag per part: a transform with only a position moves the copy and leaves the
            // template's rotation and scale alone.
            if (v.is_object()) {
                out.positionGiven = v.contains("position");
                out.rotationGiven = v.contains("rotation");
                out.scaleGiven = v.contains("scale");
            }
        } else {
            ctx_.Error("unknown key of a template copy (expected template, name, id, tag, layer, active, "
                       "transform; its components and children are the template's)");
            ok = false;
        }
    }
    // Waits for the end of the loop because the "template" key may come after others, and asks
    // only when nothing failed, so a template that could not be read is not reported twice.
    if (ok && !out.instanceOf) {
        FieldScope field(ctx_, "template");
        ctx_.Error("no template");
        ok = false;
    }
    return ok;
}

// Accepts a layer by name or by number. The output is written only on success, so after an error
// it keeps the value it had.
bool ObjectTree::ReadLayer(const Json& value, PreparedObject& out) {
    if (value.is_string()) {
        const int layer = Layers::NameToLayer(value.get<std::string>());
        if (layer < 0) {
            ctx_.Error("unknown layer " + value.dump());
            return false;
        }
        out.layer = layer;
        return true;
    }
    int layer = 0;
    if (!ReadValue(value, layer, ctx_)) return false;
    // Both ends are allowed: 0 and 31 pass, -1 and 32 are refused.
    if (layer < 0 || layer > 31) {
        ctx_.Error("a layer runs from 0 to 31, found " + std::to_string(layer));
        return false;
    }
    out.layer = layer;
    return true;
}

// Parts that are missing keep the defaults of PreparedObject: origin, no rotation, scale 1. A
// definition uses those as they are, whereas a copy applies only the parts flagged as given.
bool ObjectTree::ReadTransform(const Json& def, PreparedObject& out) {
    if (!def.is_object()) {
        ctx_.Error("expected {\"position\", \"rotation\", \"scale\"}, found " + JsonKindName(def));
        return false;
    }
    bool ok = true;
    for (auto it = def.begin(); it != def.end(); ++it) {
        FieldScope field(ctx_, it.key());
        if (it.key() == "position") {
            ok = ReadValue(it.value(), out.position, ctx_) && ok;
        } else if (it.key() == "rotation") {
            ok = ReadValue(it.value(), out.rotation, ctx_) && ok;
        } else if (it.key() == "scale") {
            ok = ReadValue(it.value(), out.scale, ctx_) && ok;
        } else {
            ctx_.Error("unknown key of a transform (expected position, rotation, scale)");
            ok = false;
        }
    }
    return ok;
}

bool ObjectTree::ReadComponents(const Json& list, PreparedObject& out) {
    if (!list.is_array()) {
        ctx_.Error("expected an array of components, found " + JsonKindName(list));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Errors about the component itself say which entry; errors in its fields say the type.
        FieldReplaceScope entry(ctx_, "components[" + std::to_string(i) + "]");
        // The order of the list is kept: BuildObject attaches the components in it, and a
        // reference takes the first one that fits.
        ok = ReadComponent(list[i], out) && ok;
    }
    return ok;
}

// Finds the type before anything else, since the other keys can only be read into an instance of
// it. Problems with the type end the read at once; problems with values are collected, and the
// component is still kept.
bool ObjectTree::ReadComponent(const Json& def, PreparedObject& out) {
    if (!def.is_object()) {
        ctx_.Error("expected a component {\"type\": \"<Type>\", \"fields\": {...}}, found " +
                   JsonKindName(def));
        return false;
    }
    const auto typeName = def.find("type");
    if (typeName == def.end() || !typeName->is_string()) {
        FieldScope field(ctx_, "type");
        ctx_.Error("a component needs a \"type\" naming its registered type");
        return false;
    }
    const std::string name = typeName->get<std::string>();
    const TypeInfo* type = Registry::Get().FindByName(name);
    {
        // This block closes before the values are read, so their errors are not filed under
        // "type".
        FieldScope field(ctx_, "type");
        if (!type) {
            ctx_.Error(Registry::Get().IsAmbiguous(name)
                           ? "\"" + name + "\" names several types; use the full name"
                           : "unknown component type \"" + name + "\"");
            return false;
        }
        if (type->kind != TypeKind::Component) {
            ctx_.Error("\"" + name + "\" is not a component type");
            return false;
        }
        // A component type without a factory cannot be instantiated, so calling it below depends
        // on this check.
        if (!type->createComponent) {
            ctx_.Error("\"" + name + "\" is abstract; place one of its kinds");
            return false;
        }
    }
    bool ok = true;
    std::unique_ptr<Component> component = type->createComponent();
    for (auto it = def.begin(); it != def.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            FieldScope field(ctx_, "enabled");
            // Without an "enabled" key the component keeps the state it was created with.
            bool enabled = true;
            if (ReadValue(it.value(), enabled, ctx_))
                component->SetEnabled(enabled);
            else
                ok = false;
        } else if (it.key() == "fields") {
            // Field errors read "<Type>.<field>", which is what a designer looks for.
            FieldReplaceScope field(ctx_, type->name);
            ok = ReadFields(*type, *component, it.value(), ctx_) && ok;
        } else {
            FieldScope field(ctx_, it.key());
            ctx_.Error("unknown key of a component (expected type, enabled, fields)");
            ok = false;
        }
    }
    // Skipped after a read error, so that a field which could not be read is not judged by the
    // value left in it.
    if (ok) {
        // The values the fields declare they must have, defaults included: refused like any bad data.
        FieldReplaceScope field(ctx_, type->name);
        for (const FieldProblem& problem : CheckFields(*type, *component)) {
            for (const std::string& segment : problem.path)
                ctx_.PushField(segment);
            ctx_.Error(problem.message);
            // Pops exactly as many segments as were pushed, which leaves the field path as it was
            // for the next problem.
            for (std::size_t i = 0; i < problem.path.size(); ++i)
                ctx_.PopField();
            ok = false;
        }
        if (ok) {
            // The check returns nothing, so its verdict is read from the error count: 3 errors
            // before and 5 after means it failed.
            const std::size_t before = ctx_.Errors().size();
            if (const ReadCheck* check = type->GetAttribute<ReadCheck>(); check && check->check)
                check->check(*component, ctx_);
            ok = ctx_.Errors().size() == before;
        }
    }
    // Stored even when its values failed. References already queued in the context may hold
    // functions that write into this component, and moving the pointer does not move the
    // component.
    out.components.push_back({type, std::move(component)});
    return ok;
}

// Matches the gathered references to objects and components without creating anything. Each
// reference adds one entry to resolved_, failed ones included, because Build pairs the two lists
// by index.
bool ObjectTree::ResolveReferences() {
    bool ok = true;
    resolved_.clear();
    for (const PendingReference& ref : ctx_.Pending()) {
        Resolved r;
        auto fail = [&](const std::string& message) {
            // The scopes of the read have long closed, so the error is placed by the paths saved
            // with the reference.
            ctx_.ErrorAt(ref.objectPath, ref.fieldPath, message);
            ok = false;
        };
        auto it = ids_.find(ref.id);
        if (it == ids_.end()) {
            fail("dangling reference: no object has the id \"" + ref.id + "\" in this file");
        } else {
            r.object = it->second;
            // A copy has no prepared components to search. Only the component's type name can be
            // checked now; CopyComponent does the search during Build.
            if (r.object->instanceOf && ref.wanted != typeid(SceneObject)) {
                // The copy's components exist only once it is built.
                r.inCopy = true;
                if (!ref.component.empty()) {
                    r.named = Registry::Get().FindByName(ref.component);
                    if (!r.named || r.named->kind != TypeKind::Component)
                        fail("unknown component type \"" + ref.component + "\"");
                }
            } else if (ref.wanted == typeid(SceneObject)) {
                if (!ref.component.empty())
                    fail("a scene-object field takes {\"ref\": \"<id>\"} without \"component\"");
            } else {
                const TypeInfo* named = nullptr;
                if (!ref.component.empty()) {
                    named = Registry::Get().FindByName(ref.component);
                    if (!named || named->kind != TypeKind::Component) {
                        fail(Registry::Get().IsAmbiguous(ref.component)
                                 ? "\"" + ref.component + "\" names several types; use the full name"
                                 : "unknown component type \"" + ref.component + "\"");
                        // The entry must be added before skipping ahead, or later references would
                        // be matched with the wrong entries.
                        resolved_.push_back(r);
                        continue;
                    }
                }
                // The first component of the named type, kept only to choose the message: if the
                // object has a RiverZone that does not fit the field, the error says what it is
                // not; if it has none, the error says it is missing.
                Component* ofName = nullptr;
                for (auto& pc : r.object->components) {
                    // A subclass of the named type counts as well; without a name, every component
                    // is a candidate.
                    if (named && pc.type != named && !pc.type->IsSubclassOf(*named)) continue;
                    if (!ofName) ofName = pc.component.get();
                    if (IsOfType(*pc.component, ref.wanted)) {
                        r.component = pc.component.get();
                        break;
                    }
                }
                if (!r.component) {
                    const std::string wanted = WantedTypeName(ref.wanted);
                    if (named && ofName)
                        fail("the " + named->name + " of " + r.object->path + " is not a " + wanted);
                    else
                        fail(r.object->path + " has no " + (named ? named->name : wanted) + " component");
                }
            }
        }
        resolved_.push_back(r);
    }
    return ok;
}

// Creates the whole tree first and assigns references afterwards, so a reference may point
// forwards, backwards or into another root. Entries of the result can be null where a template
// gave no copy.
std::vector<SceneObject*> ObjectTree::Build(World& world, Scene& scene, SceneObject* parent) {
    assert(!built_ && resolved_.size() == ctx_.Pending().size() && "build a tree once, after resolving it");
    built_ = true;
    // Must outlive the assignments below: if it closed earlier, creation hooks could run with
    // references still unset.
    World::CreationBatch batch(world);
    std::vector<SceneObject*> roots;
    for (auto& root : roots_) {
        BuildObject(world, *root, scene, parent);
        roots.push_back(root->built);
    }
    auto& pending = ctx_.Pending();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Resolved& r = resolved_[i];
        if (r.inCopy) {
            pending[i].assign(CopyComponent(r, pending[i]));
            continue;
        }
        // A reference that failed to resolve may have no object here, which is why Build requires
        // ResolveReferences to have returned true. The casts give both branches the common type
        // Object*.
        pending[i].assign(r.component ? static_cast<Object*>(r.component)
                                      : static_cast<Object*>(r.object->built));
    }
    return roots;
}

// Repeats the search of ResolveReferences on the live components of a built copy. With no match,
// or no copy at all, it logs the place of the reference and returns null, which Build then
// assigns.
Component* ObjectTree::CopyComponent(const Resolved& r, const PendingReference& ref) {
    SceneObject* copy = r.object->built;
    if (copy)
        for (const auto& c : copy->Components()) {
            // Live components carry no prepared type, so the registry is asked; one it does not
            // know cannot satisfy a named type.
            const TypeInfo* type = Registry::Get().TypeOf(*c);
            if (r.named && type != r.named && !(type && type->IsSubclassOf(*r.named))) continue;
            if (IsOfType(*c, ref.wanted)) return c.get();
        }
    Debug::LogError(ctx_.file + ": " + ref.objectPath + ": " + ref.fieldPath + ": the copy " +
                    r.object->path + " has no " + (r.named ? r.named->name : WantedTypeName(ref.wanted)) +
                    " component");
    return nullptr;
}

// Creates one object and then its children, parents first, since a child needs its parent to
// attach to. It records the result in built, where Build finds the targets of references.
void ObjectTree::BuildObject(World& world, PreparedObject& p, Scene& scene, SceneObject* parent) {
    if (p.instanceOf) {
        // Inside this tree's creation batch: the copy wakes with everything else.
        SceneObject* copy = p.instanceOf->Build(scene, parent);
        p.built = copy;
        // Leaves built null: there is nothing to override, and references to this object receive
        // null.
        if (!copy) return;
        if (p.nameGiven) copy->SetName(p.name);
        if (p.tagGiven) copy->SetTag(p.tag);
        if (p.layerGiven) copy->SetLayer(p.layer);
        Transform& t = copy->GetTransform();
        if (p.positionGiven) t.SetLocalPosition(p.position);
        if (p.rotationGiven) t.SetLocalRotation(p.rotation);
        if (p.scaleGiven) t.SetLocalScale(p.scale);
        if (!p.active) copy->SetActive(false);
        return;
    }
    // The scene is passed only for an object without a parent.
    SceneObject* o = world.CreateObject(p.name, parent, parent ? nullptr : &scene);
    o->SetTag(p.tag);
    o->SetLayer(p.layer);
    Transform& t = o->GetTransform();
    t.SetLocalPosition(p.position);
    t.SetLocalRotation(p.rotation);
    t.SetLocalScale(p.scale);
    // Inactive before its components arrive, so none of them wakes.
    if (!p.active) o->SetActive(false);
    // Ownership passes to the object while the instance stays the same, so the component pointers
    // held in resolved_ remain valid for Build.
    for (auto& c : p.components)
        o->AddComponent(std::move(c.component), c.type->type, c.type->executionOrder, c.type->hooks);
    p.components.clear();
    p.built = o;
    for (auto& child : p.children)
        BuildObject(world, *child, scene, o);
}

} // namespace Engine
