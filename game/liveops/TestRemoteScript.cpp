/*
 * Writes the current remote settings into two text labels. Init runs at Start and again when
 * CustomEventManager reports updated settings, and passes both texts through Show.
 */
#include "game/liveops/TestRemoteScript.h"

#include "game/liveops/CustomEventManager.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"

namespace {
void Show(TestRemoteScript& panel, const Engine::Weak<Engine::Text>& label, const char* field,
          std::string text) {
    // A missing label only logs a warning that names the panel and the field, so the other label
    // is still filled.
    if (Engine::Text* t = label.Get()) {
        t->SetText(std::move(text));
        return;
    }
    Engine::Debug::LogWarning("TestRemoteScript on " + panel.Owner().Path() + ": the label '" + field +
                                  "' is not set; nothing to show",
                              &panel);
}
} // namespace

void TestRemoteScript::Init() {
    // Shows the setting as it is now, which can differ from the label events carry, since that is
    // fixed at Start.
    Show(*this, cohorte, "cohorte", CustomEventManager::cohorte() ? "No Tech Tree Cohorte" : "BASIC Cohorte");
    Show(*this, testremote, "testremote", std::to_string(CustomEventManager::test()));
}

void TestRemoteScript::Bind(Engine::TypeBuilder<TestRemoteScript>& b) {
    b.Field("m_persistAcrossScene", &TestRemoteScript::m_persistAcrossScene)
        .Field("cohorte", &TestRemoteScript::cohorte)
        .Field("testremote", &TestRemoteScript::testremote);
}
