#pragma once
// A registered type binds its own fields, methods and attributes in a static
// `Bind(Engine::TypeBuilder<T>&)` beside its code; its header needs only this declaration. The
// module's one registration function lists its types in order, each as
// `Foo::Bind(r.Component<Foo>("Foo", "Ns.Foo"));`.

namespace Engine {

template <typename T> class TypeBuilder;

} // namespace Engine
