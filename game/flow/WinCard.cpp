/*
 * Composes the win card's lines from two places, the won location and the one after it, and writes
 * them to whichever texts exist. Continue hides the success view by name.
 */
#include "game/flow/WinCard.h"

#include "game/flow/LocationPlace.h"

#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Text.h"
#include "toolkit/menus/MenuManager.h"

void WinCard::Bind(Engine::TypeBuilder<WinCard>& b) {
    b.Field("_title", &WinCard::_title)
        .Field("_next", &WinCard::_next)
        .Field("_repeat", &WinCard::_repeat)
        .Field("_titleFormat", &WinCard::_titleFormat)
        .Field("_nextFormat", &WinCard::_nextFormat)
        .Field("_repeatFormat", &WinCard::_repeatFormat)
        .Field("_holds", &WinCard::_holds)
        .Method("Continue", &WinCard::Continue);
}

void WinCard::Fill(int wonIndex) {
    const LocationPlace won = LocationPlace::Of(wonIndex);
    const LocationPlace next = LocationPlace::Of(wonIndex + 1);
    const auto position = static_cast<std::size_t>(next.position);
    // A next location with no entry in `_holds` leaves the placeholder empty.
    const std::string holds = position < _holds.size() ? _holds[position] : "";
    std::string nextLine = next.Format(_nextFormat);
    // Runs after Format, so place keys inside a `_holds` line are left as written. The 7 below is
    // the length of "{holds}".
    for (std::size_t at = nextLine.find("{holds}"); at != std::string::npos;
         at = nextLine.find("{holds}", at + holds.size()))
        nextLine.replace(at, 7, holds);
    // With 3 locations, winning index 2 gives 2 + 1 == 3 and shows the repeat line; winning index
    // 3 gives 4 and leaves it empty.
    const std::string title = won.Format(_titleFormat);
    // Said once, as play goes back for the first time.
    const std::string repeat = wonIndex + 1 == next.count ? next.Format(_repeatFormat) : "";
    if (Engine::Text* t = _title.Get()) t->SetText(title);
    if (Engine::Text* t = _next.Get()) t->SetText(nextLine);
    if (Engine::Text* t = _repeat.Get()) t->SetText(repeat);
    Engine::Debug::Log("Win card: " + title + " / " + nextLine + (repeat.empty() ? "" : " / " + repeat));
}

void WinCard::Continue() {
    if (auto* menus = VorplexTools::Menus::MenuManager::Instance())
        if (auto* view = menus->GetMenu("SuccessView")) view->Hide();
}
