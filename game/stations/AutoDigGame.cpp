/*
 * Runs one dig after another. Update starts a dig when none is running and there is room, Dig
 * starts the walk and the gauge tween side by side, and the end of the gauge tween calls Complete,
 * which drops the piece. _creatingStack is true from Dig to Complete: it holds Update back and
 * keeps the walk repeating.
 */
#include "game/stations/AutoDigGame.h"

#include "game/player/Ressource.h"
#include "game/stations/Worker.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using namespace Engine;

void AutoDigGame::Bind(TypeBuilder<AutoDigGame>& b) {
    b.Base<DigSite>()
        .Field("maxStack", &AutoDigGame::maxStack)
        .Field("_workerpath", &AutoDigGame::_workerpath)
        .Field("_worker", &AutoDigGame::_worker);
}

// World positions are copied once here, so moving a path point later does not change the walk;
// empty entries are skipped.
void AutoDigGame::Start() {
    _pathArray.clear();
    for (const auto& point : _workerpath)
        if (const SceneObject* o = point.Get()) _pathArray.push_back(o->GetTransform().Position());
    SetGauge(0);
}

void AutoDigGame::Update() {
    // Pieces in the air count too: they are on their way to the ground.
    if (!Producing() || _creatingStack || digStack() + Drops().InFlight() >= maxStack) return;
    StartRoutine(Dig(), "dig");
}

Routine AutoDigGame::Dig() {
    _creatingStack = true;
    Walk();
    fill_ = Tweens::Float(
                0, 1, _craftTimer, [this](float f) { SetGauge(f); }, this)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Complete(); });
    co_await NextFrame();
}

void AutoDigGame::Walk() {
    Worker* worker = _worker.Get();
    if (!worker) return;
    // One walk at a time: a new dig takes over from a walk still under way.
    walk_.Kill();
    worker->SetAnimation(true);
    ++walks_;
    Tweens::PathOptions options;
    options.samplesPerSegment = kPathSamples;
    options.lookAhead = kLookAhead;
    // At half the period, a _craftTimer of 3 gives walks of 1.5 seconds, so the walk has to be
    // restarted within a dig.
    walk_ = Tweens::Path(worker->GetTransform(), _pathArray, _craftTimer * 0.5f, options)
                .SetEase(Ease::Linear)
                // The walk belongs to the worker, which may outlive the site.
                .OnComplete([site = Engine::Weak<AutoDigGame>(this)] {
                    if (AutoDigGame* s = site.Get(); s && s->_creatingStack) s->Walk();
                });
}

// The throw comes before _creatingStack is cleared, so the piece already counts as in flight when
// Update next checks for room. On landing it moves to digStack, which Ressource::Take lowers at
// pickup.
void AutoDigGame::Complete() {
    DropPiece([this](SceneObject& piece) {
        if (Ressource* r = piece.GetComponent<Ressource>()) r->SetRessource(this);
        setDigStack(digStack() + 1);
        piece.SetParent(&Owner());
    });
    SetGauge(0);
    _creatingStack = false;
    if (Worker* worker = _worker.Get()) worker->SetAnimation(false);
}
