#pragma once
// What the bot sees of a frame: the scene's objects and their public state, the HUD's texts and the
// camera. Read afresh each frame from the world; nothing here writes to the game or reads the store.
#include "game/core/CoreTypes.h"
#include "platform/base/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace Placer::Bot {

// A flat rectangle on the ground (x, z), for zones and for the solid things to walk round.
struct GroundBox {
    Engine::Vector2 centre{};
    Engine::Vector2 half{};
    bool Contains(Engine::Vector2 p, float margin = 0) const;
};

// A place the player pays into: an unlock spot, the technology table or the stage coach.
struct PayPlace {
    enum class Kind { Spot, Table, Coach } kind = Kind::Spot;
    std::string name;
    Engine::Vector2 at{}; // the middle of its zone
    CurrencyType currency = CurrencyType::MONEY;
    int price = 0; // still to pay
    int inFlight = 0; // pieces on their way
};

// A place that turns one resource into another while the player stands in it.
struct Converter {
    enum class Kind { Zone, Queue } kind = Kind::Zone;
    std::string name;
    Engine::Vector2 at{};
    CurrencyType input = CurrencyType::NUGGET;
    std::optional<CurrencyType> output; // from the look of what it throws out
    int inputPerPiece = 1;
};

// A station that throws pieces out by itself (a craft zone, a dig site).
struct Producer {
    Engine::Vector2 at{};
    std::optional<CurrencyType> output;
};

struct Loose {
    Engine::Vector2 at{};
    CurrencyType type = CurrencyType::NUGGET;
    int value = 1;
    bool stacks = true; // goes on the carried stack (which takes no more once full)
};

struct MiniGameSpot {
    bool present = false;
    Engine::Vector2 at{};
    bool running = false;
    std::string dragPath; // the object dragged while it runs
    int needs = 0;        // nuggets a melt asks for
};

struct Sight {
    bool inGame = false;             // the game's HUD is up
    std::string continuePath;        // a won location's card, when it shows: over everything
    std::string playPath;            // the main menu's play button, when it shows
    std::string sieveCollectPath;    // an exit panel's button, when it shows
    std::string meltCollectPath;
    bool playerFound = false;
    Engine::Vector2 player{};
    bool inMiniGame = false;
    float dirt = 0; // the HUD's gauge, 0 to 100
    int pans = 0; // carried pans: each is a full load for the sieve
    int panLimit = 0; // how many the player can carry
    bool stackFull = false; // the carried stack takes no more pieces
    bool panFull = false;
    int amounts[4] = {0, 0, 0, 0}; // the HUD's labels: nuggets, gold, money, jewelry
    bool riverFound = false;
    GroundBox river;
    MiniGameSpot sieve, melt;
    std::vector<PayPlace> pay;
    std::vector<Converter> converters;
    std::vector<Loose> loose;
    std::vector<Producer> producers;
    std::vector<GroundBox> solid;
    // The camera's ground axes: where a push up and a push right on the joystick walk.
    Engine::Vector2 cameraForward{0, 1}, cameraRight{1, 0};
    int screenWidth = 540, screenHeight = 1170;
    float joystickRange = 120; // screen pixels
    int Amount(CurrencyType c) const;
};

// Reads a frame's sight; the location's objects are found wherever the scene puts them.
Sight Look(Engine::World& world);

// "12", "1.2K", "3M": a HUD label's number; -1 when it is none.
int ReadAmount(const std::string& text);

} // namespace Placer::Bot
