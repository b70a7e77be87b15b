#include "rkCode/entity/weapon/rkWeaponScriptApi.h"

#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/weapon/rkProjectileComponent.h"
#include "rkCode/entity/weapon/rkWeaponComponent.h"
#include "rkCode/entity/weapon/rkWeaponHolderComponent.h"

namespace C4 {

namespace {

void RegisterHolderClass() {
    using Holder = WeaponHolder2Component;
    DefineComponentClass<Holder>("WeaponHolder2")
        .Method("SetCollect", &Holder::SetCollect)
        .Method("GetCollect", &Holder::GetCollect)
        .Method("SetWeapon", &Holder::SetWeapon)
        .Method("GetWeapon", &Holder::GetWeapon)
        .Method("SetAmmo", &Holder::SetAmmo)
        .Method("GetAmmo", &Holder::GetAmmo)
        .Method("GetMaxAmmo", &Holder::GetMaxAmmo)
        .Method("Disable", &Holder::Disable)
        .Method("LocalDrop", &Holder::LocalDrop)
        .Method("GetLocalAmmo", &Holder::GetLocalAmmo)
        .Method("BeginLocalAttack2D", [](Holder& self, float, int) { self.BeginLocalAttack2D(); })
        .Method("EndLocalAttack2D", &Holder::EndLocalAttack2D)
        .Method("BeginLocalAttack3D", [](Holder& self, float, float) { self.BeginLocalAttack3D(); })
        .Method("EndLocalAttack3D", &Holder::EndLocalAttack3D)
        .Method("SetLocalWeapon", &Holder::SetLocalWeapon)
        .Method("BeginAttack2D", &Holder::BeginAttack2D)
        .Method("IsAttacking2D", &Holder::IsAttacking2D)
        .Method("EndAttack2D", &Holder::EndAttack2D);
}

void RegisterWeaponClass() {
    DefineComponentClass<WeaponComponent>("Weapon")
        .Method("GetWeaponId", &WeaponComponent::GetWeaponId)
        .Method("GetWeaponDefinition", &WeaponComponent::GetWeaponDefinition)
        .Method("ShootProjectile2D", &WeaponComponent::ShootProjectile2D)
        .Method("ShootRay2D", &WeaponComponent::ShootRay2D)
        .Method("ShootRay3D", &WeaponComponent::ShootRay3D)
        .Constant("SHOOT_TIME", kWeaponShootTime)
        .Constant("LOWER_TIME", kWeaponLowerTime)
        .Constant("RAISE_TIME", kWeaponRaiseTime)
        .Constant("WARMUP_TIME", kWeaponWarmupTime)
        .Constant("COOLDOWN_TIME", kWeaponCooldownTime)
        .Constant("AMMO", kWeaponAmmo)
        .Constant("MAX_AMMO", kWeaponMaxAmmo);
}

void RegisterProjectileClass() {
    SQClassDef<ProjectileComponent, Component>("Projectile")
        .Static("New", [](const EntityDefinition*) { return NewPrototype<ProjectileComponent>(); })
        .Static("Cast", &CastComponent<ProjectileComponent>)
        .Method("GetProjectileDefinition", &ProjectileComponent::GetProjectileDefinition)
        .Method("SplashDamage2D", &ProjectileComponent::SplashDamage2D)
        .Constant("LIFETIME", kProjectileLifetime)
        .Constant("SPEED", kProjectileSpeed)
        .Constant("SPLASHRADIUS", kProjectileSplashRadius)
        .Constant("TRANSFORM", kProjectileTransform)
        .Constant("ROTATION", kProjectileRotation)
        .Constant("GRAVITY", kProjectileGravity)
        .Constant("BOUNCE", kProjectileBounce);
}

} // namespace

void RegisterWeaponScriptClasses() {
    RegisterHolderClass();
    RegisterWeaponClass();
    RegisterProjectileClass();
}

} // namespace C4
