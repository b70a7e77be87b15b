#include "rkCode/entity/navigation/rkBotManager.h"
#include "rkCode/entity/navigation/rkNavigation.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

namespace {

/// What a script holds of a `Navigation`. A bot's script may keep it through a change of map; it then finds nothing,
/// where an instance of the dead object itself would raise an error.
struct NavigationHandle {
    bool FindPath(const Point3D* start, const Point3D* end) const {
        return navigation && start && end && navigation->FindPath(*start, *end);
    }

    int GetPathPointCount() const { return navigation ? static_cast<int>(navigation->GetPath().size()) : 0; }

    void GetPathPoint(int index, Point3D* point) const {
        if (point && index >= 0 && index < GetPathPointCount()) {
            *point = navigation->GetPath()[index];
        }
    }

    Link<Navigation> navigation;
};

std::unique_ptr<NavigationHandle> GetNavigation(BotManagerBase& manager) {
    Navigation* navigation = manager.GetNavigation();
    return navigation ? std::make_unique<NavigationHandle>(NavigationHandle{navigation}) : nullptr;
}

void ReleaseNavigation(BotManagerBase& manager, const NavigationHandle* handle) {
    if (handle) {
        manager.ReleaseNavigation(handle->navigation);
    }
}

SquirrelObject ShootRay(BotManagerBase& manager, const Point3D* from, const Point3D* to, const ComponentEntity* shooter,
                        bool draw) {
    const RayResult result = from && to ? manager.ShootRay(*from, *to, shooter, draw) : RayResult();
    return SquirrelObject::ArrayOf(result.target, ScriptInstanceOf(result.entity), result.distance);
}

} // namespace

void RegisterBotScriptApi() {
    SQClassDef<BotManagerBase>("BotManagerBase")
        .Constructor<std::string_view>()
        .Method<&ShootRay>("ShootRay")
        .Method<&BotManagerBase::AddBot>("AddBot")
        .Method<&BotManagerBase::RemoveBot>("RemoveBot")
        .Method<&BotManagerBase::Start>("Start")
        .Method<&BotManagerBase::Stop>("Stop")
        .Method<&GetNavigation>("GetNavigation")
        .Method<&ReleaseNavigation>("ReleaseNavigation")
        .Method<&BotManagerBase::SetExtend>("SetExtend")
        .Method<&BotManagerBase::CheckNavPoint>("CheckNavPoint");

    SQClassDef<NavigationHandle>("Navigation")
        .Method<&NavigationHandle::FindPath>("FindPath")
        .Method<&NavigationHandle::GetPathPoint>("GetPathPoint")
        .Method<&NavigationHandle::GetPathPointCount>("GetPathPointCount");
}

} // namespace C4
