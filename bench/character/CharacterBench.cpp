// A server's frame grows no faster than the number of characters that run in it.

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "tests/support/NetTest.h"
#include "tests/support/Ratio.h"
#include "tests/support/TestCharacter.h"
#include "tests/support/TestScene.h"

#include <chrono>

namespace C4::test {
namespace {

/// A server's frame without the scripts' garbage collection. That takes as long as some fifty characters do, however
/// many there are, and would hide any growth.
void RunWorldFrame() {
    TheTimeMgr->TimeTask();
    TheWorldMgr->Move();
    TheMessageMgr->SendTask();
}

/// Hosts a game in which that many characters run to and fro; gives the microseconds per frame of its best round.
double TimeFrame(int characterCount) {
    constexpr int kRounds = 40;
    constexpr int kFramesPerRound = 50;

    TestEngine engine;
    engine.data.Write(kHeroModel, MakeGltf());
    WriteNetGame(engine, kHeroScript, kArenaNodes);
    engine.StartGame();
    Exec("net.StartServer()");
    const auto& heroes = *EvalObject("heroes").GetInstance<EntityDefinition>();
    Array<PlayerCharacter2DController*> characters;
    for (int i = 0; i < characterCount; ++i) {
        const ComponentEntity* entity = SpawnEntity(heroes, {-i, 0, 0}, K::x_unit, TheMessageMgr->AddBot("runner"));
        characters.push_back(entity->FindComponent<PlayerCharacter2DComponent>()->GetCharacter());
    }

    auto best = std::chrono::steady_clock::duration::max();
    for (int round = 0; round < kRounds; ++round) {
        for (PlayerCharacter2DController* character : characters) {
            character->ApplyClientUpdate({}, round % 2 == 0 ? Movement::kRight : Movement::kLeft);
        }
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            RunWorldFrame();
        }
        best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    return std::chrono::duration<double, std::micro>(best).count() / kFramesPerRound;
}

void SixtyFourCharactersAgainstEight(benchmark::State& state) {
    MeasureGrowth(state, 10, TimeFrame, 64, 8);
}
BENCHMARK(SixtyFourCharactersAgainstEight)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace C4::test
