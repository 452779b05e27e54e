/*
 * Builds a fresh snapshot of the world for the bot on each call to Look, and changes nothing in
 * the scene. Currency amounts are parsed from the HUD's labels, while prices, zones, loose pieces
 * and obstacles come from the components' own fields. Positions are flattened to the ground plane,
 * so they can be compared with one another directly. Whatever the scene lacks leaves the
 * snapshot's default in place, which callers tell apart by flags such as present and riverFound or
 * by empty paths.
 */
#include "app/autoplay/AutoplayEyes.h"

#include "game/flow/InGame.h"
#include "game/flow/MainMenu.h"
#include "game/flow/WinCard.h"
#include "game/goldchain/MelteMiniGame.h"
#include "game/goldchain/River.h"
#include "game/goldchain/SieveMiniGame.h"
#include "game/player/Player.h"
#include "game/player/ResourceProducer.h"
#include "game/player/Ressource.h"
#include "game/stations/AutomatizationMiniGame.h"
#include "game/stations/ConvertZone.h"
#include "game/stations/StageCoachStation.h"
#include "game/stations/TechnologyTable.h"
#include "game/stations/UnlockScript.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Placer::Bot {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// In every ground vector made here, y holds the world's z.
Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

// The ground rectangle of a box collider on `o`, or of its own position when it has none.
GroundBox BoxOf(const Engine::SceneObject& o) {
    GroundBox box;
    const Vector3 scale = o.GetTransform().LossyScale();
    if (const auto* c = o.GetComponent<Engine::BoxCollider>()) {
        const Vector3 centre = o.GetTransform().TransformPoint(c->center);
        box.centre = Flat(centre);
        // The half extents use size and scale alone; rotation does not enter. fabs keeps them
        // positive under a mirrored scale: size 4 at scale -0.5 gives a half extent of 1.
        box.half = {std::fabs(c->size.x * scale.x) / 2, std::fabs(c->size.z * scale.z) / 2};
    } else {
        box.centre = Flat(o.GetTransform().Position());
        box.half = {0.5f, 0.5f};
    }
    return box;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What a template throws out, read off its name as a player reads it off the picture.
std::optional<CurrencyType> CurrencyOfTemplate(const Engine::ObjectTemplate* t) {
    if (!t) return std::nullopt;
    // The first match wins, so the order of the tests decides a name holding several of these
    // words: one with both "gold" and "nugget" counts as GOLD.
    const std::string n = Lower(t->Name());
    if (n.find("money") != std::string::npos) return CurrencyType::MONEY;
    if (n.find("jewel") != std::string::npos) return CurrencyType::JEWELRY;
    if (n.find("gold") != std::string::npos) return CurrencyType::GOLD;
    if (n.find("nugget") != std::string::npos) return CurrencyType::NUGGET;
    return std::nullopt;
}

// The first active button under `o` (an exit panel's, a menu's play button).
std::string ButtonPath(const Engine::SceneObject* o, const std::string& preferredName) {
    // A non-empty preferredName must match exactly, with no fallback to another button. An empty
    // one accepts whichever active button comes first. An empty result means there is nothing to
    // tap.
    if (!o || !o->ActiveInHierarchy()) return {};
    const auto buttons = o->GetComponentsInChildren<Engine::Button>();
    for (const Engine::Button* b : buttons)
        if (b->Owner().ActiveInHierarchy() && b->Owner().Name() == preferredName) return b->Owner().Path();
    if (!preferredName.empty()) return {};
    for (const Engine::Button* b : buttons)
        if (b->Owner().ActiveInHierarchy()) return b->Owner().Path();
    return {};
}

// A missing label and one without digits (-1 from ReadAmount) both count as holding nothing.
int TextAmount(const Engine::Weak<Engine::Text>& text) {
    const Engine::Text* t = text.Get();
    return t ? std::max(0, ReadAmount(t->GetText())) : 0;
}

} // namespace

// The edges count as inside. A negative margin shrinks the box: with half.x 2 and margin -0.5,
// points up to 1.5 from the centre pass.
bool GroundBox::Contains(Vector2 p, float margin) const {
    return std::fabs(p.x - centre.x) <= half.x + margin && std::fabs(p.y - centre.y) <= half.y + margin;
}

// Currencies whose value falls outside the four HUD slots give 0 instead of reading past the
// array.
int Sight::Amount(CurrencyType c) const {
    const int i = static_cast<int>(c);
    return i >= 0 && i < 4 ? amounts[i] : 0;
}

// Reads the first number in a label, skipping commas: "1,250" gives 1250 and "1.5K" gives 1500.
// Without a digit or a dot the result is -1, which sets an unreadable label apart from a real 0.
int ReadAmount(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
        else if (!digits.empty() && c != ',') break;
    if (digits.empty()) return -1;
    double v = std::atof(digits.c_str());
    // The suffix is searched for in the whole label, not just behind the digits, and k is tried
    // before m and b.
    const std::string lower = Lower(text);
    if (lower.find('k') != std::string::npos) v *= 1e3;
    else if (lower.find('m') != std::string::npos) v *= 1e6;
    else if (lower.find('b') != std::string::npos) v *= 1e9;
    // Capped before the cast, because a double beyond int's range cannot be converted: "3B" gives
    // 2000000000.
    return v > 2e9 ? 2000000000 : static_cast<int>(v);
}

Sight Look(Engine::World& world) {
    Sight s;
    // The first card with an active button supplies the path; later cards do not replace it.
    for (WinCard* card : world.FindAll<WinCard>())
        if (s.continuePath.empty()) s.continuePath = ButtonPath(&card->Owner(), "");
    if (auto* menu = world.FindFirst<Menus::MainMenu>();
        menu && menu->State() == VorplexTools::Menus::Menu::States::Shown)
        s.playPath = ButtonPath(&menu->Owner(), "Play");
    if (auto* hud = world.FindFirst<Menus::InGame>()) {
        s.inGame = hud->State() == VorplexTools::Menus::Menu::States::Shown;
        s.sieveCollectPath = ButtonPath(hud->_sievingMenu.Get(), "");
        s.meltCollectPath = ButtonPath(hud->_meltingMenu.Get(), "");
        // These slots must follow the numeric values of CurrencyType, since Amount uses the enum
        // value as the index.
        s.amounts[0] = TextAmount(hud->_nuggetCurrency);
        s.amounts[1] = TextAmount(hud->_goldCurrency);
        s.amounts[2] = TextAmount(hud->_moneyCurrency);
        s.amounts[3] = TextAmount(hud->_jewelryCurrency);
    }
    if (auto* player = world.FindFirst<Player>()) {
        s.playerFound = true;
        s.player = Flat(player->GetTransform().Position());
        s.inMiniGame = player->miniGame;
        s.dirt = player->Dirt().dirtValue();
        s.pans = player->Stacks().panStackCount();
        s.panLimit = player->Stacks()._panStackLimite;
        s.stackFull = player->Stacks().currencyStackFull;
        s.panFull = player->Stacks().panStackFull;
    }
    if (auto* river = world.FindFirst<River>()) {
        s.riverFound = true;
        s.river = BoxOf(river->Owner());
    }
    if (auto* sieve = world.FindFirst<SieveMiniGame>()) {
        s.sieve.present = true;
        s.sieve.at = BoxOf(sieve->Owner()).centre;
        s.sieve.running = sieve->Running();
        // The path stays empty when the transform is gone, and Autoplay::Act then waits instead of
        // dragging.
        if (const auto* o = sieve->_sieveTransform.Get()) s.sieve.dragPath = o->Path();
    }
    if (auto* melt = world.FindFirst<MelteMiniGame>()) {
        s.melt.present = true;
        s.melt.at = BoxOf(melt->Owner()).centre;
        s.melt.running = melt->Running();
        s.melt.needs = melt->_nuggetRequired;
        if (const auto* o = melt->_meltTransform.Get()) s.melt.dragPath = o->Path();
    }
    for (UnlockScript* spot : world.FindAll<UnlockScript>()) {
        if (spot->_unlock) continue;
        // A spot shows its price once the player's level allows it (else "LEVEL N").
        const auto* price = spot->_priceDisplay.Get();
        const auto* level = spot->_levelDisplay.Get();
        // The price label decides when there is one. Otherwise an active level label means locked,
        // and a spot with neither label counts as open.
        const bool open = price ? price->ActiveInHierarchy() : !(level && level->ActiveInHierarchy());
        if (!open) continue;
        s.pay.push_back({PayPlace::Kind::Spot, spot->_name, BoxOf(spot->Owner()).centre,
                         spot->_unlockData._currencyType, spot->_currentPrice, spot->InFlight()});
    }
    for (TechnologyTable* table : world.FindAll<TechnologyTable>()) {
        if (!table->OnSale()) continue;
        const auto* zone = table->_trigger.Get();
        // The tier supplies only the currency; the price is the table's current one.
        const auto& tier = table->_levelData[static_cast<std::size_t>(table->_currentLevel)];
        s.pay.push_back({PayPlace::Kind::Table, table->_name, BoxOf(zone ? *zone : table->Owner()).centre,
                         tier._currencyType, table->_currentPrice, table->InFlight()});
    }
    // Coaches are listed whatever their price; Autoplay::Plan drops those at zero or below.
    for (StageCoachStation* coach : world.FindAll<StageCoachStation>()) {
        const auto* zone = coach->_trigger.Get();
        s.pay.push_back({PayPlace::Kind::Coach, coach->_name, BoxOf(zone ? *zone : coach->Owner()).centre,
                         coach->_stageCoachData._currencyType, coach->_currentPrice, coach->InFlight()});
    }
    // At least 1 input per piece is reported: with 0, Autoplay::Produce would find the input
    // sufficient while the player holds none. An output that cannot be read from the template's
    // name stays empty and matches no currency the planner asks for.
    for (ConvertZone* zone : world.FindAll<ConvertZone>())
        s.converters.push_back({Converter::Kind::Zone, zone->Owner().Name(), BoxOf(zone->Owner()).centre,
                                zone->_ressourceToConvert, CurrencyOfTemplate(zone->ConvertRessourceTemplate),
                                std::max(1, zone->_valueRequired)});
    for (AutomatizationMiniGame* station : world.FindAll<AutomatizationMiniGame>())
        s.converters.push_back({Converter::Kind::Queue, station->Owner().Name(), BoxOf(station->Owner()).centre,
                                station->_ressourceToConvert, CurrencyOfTemplate(station->_newRessourceTemplate),
                                std::max(1, station->_valueRequired)});
    for (ResourceProducer* producer : world.FindAll<ResourceProducer>())
        s.producers.push_back({Flat(producer->GetTransform().Position()), CurrencyOfTemplate(producer->_currencyTemplate)});
    // Pieces already caught or owed are left out, so the bot does not walk to them.
    for (Ressource* piece : world.FindAll<Ressource>())
        if (!piece->_catch && !piece->Owed()) s.loose.push_back({Flat(piece->GetTransform().Position()), piece->_type, piece->_value,
                            !piece->_noStackCurrency});
    for (Engine::BoxCollider* box : world.FindAll<Engine::BoxCollider>()) {
        // Triggers are zones to walk into, so only enabled solid colliders can become obstacles.
        if (box->isTrigger || !box->IsActiveAndEnabled()) continue;
        const Engine::SceneObject& o = box->Owner();
        // The player's own collider would otherwise block every path from its start, and loose
        // pieces would be walked round instead of picked up.
        if (o.GetComponentInParent<Player>() || o.GetComponentInParent<Ressource>()) continue;
        const Vector3 scale = o.GetTransform().LossyScale();
        const Vector3 centre = o.GetTransform().TransformPoint(box->center);
        // Height decides whether a box is an obstacle: one spanning 0 to 2 is kept, one whose top
        // is at 0.1 or whose bottom is at 2.5 is dropped.
        const float halfY = std::fabs(box->size.y * scale.y) / 2;
        // The ground lies under the feet and the bounds round the map: neither is in the way.
        if (centre.y + halfY < 0.2f || centre.y - halfY > 2.0f) continue;
        GroundBox g{Flat(centre), {std::fabs(box->size.x * scale.x) / 2, std::fabs(box->size.z * scale.z) / 2}};
        // A box more than 16 units long on either ground axis is left out, so NextWaypoint plans
        // no detour round it.
        if (g.half.x > 8 || g.half.y > 8) continue;
        s.solid.push_back(g);
    }
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        Vector2 f = Flat(camera->GetTransform().Forward());
        Vector2 r = Flat(camera->GetTransform().Right());
        // A camera looking straight down has almost no forward direction on the ground.
        // Normalizing that would divide by nearly zero, so the default direction stays.
        if (glm::length(f) > 1e-3f) s.cameraForward = glm::normalize(f);
        if (glm::length(r) > 1e-3f) s.cameraRight = glm::normalize(r);
    }
    s.screenWidth = world.GetScreen().width;
    s.screenHeight = world.GetScreen().height;
    // Autoplay::WalkToward pushes the thumb to 95% of this range, so it must be in screen pixels
    // like the injected touches.
    if (const auto* joystick = world.FindFirst<Engine::FloatingJoystick>()) s.joystickRange = joystick->RangePixels();
    return s;
}

} // namespace Placer::Bot
