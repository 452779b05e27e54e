#include "toolkit/levels/LevelData.h"

#include "toolkit/levels/Level.h"

namespace VorplexTools::Levels {

void LevelData::SetLevel(Levels::Level* level) {
    m_level.Reset(level);
}

} // namespace VorplexTools::Levels
