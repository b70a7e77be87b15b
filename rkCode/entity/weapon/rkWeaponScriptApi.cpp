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
        .Method<&Holder::SetCollect>("SetCollect")
        .Method<&Holder::GetCollect>("GetCollect")
        .Method<&Holder::SetWeapon>("SetWeapon")
        .Method<&Holder::GetWeapon>("GetWeapon")
        .Method<&Holder::SetAmmo>("SetAmmo")
        .Method<&Holder::GetAmmo>("GetAmmo")
        .Method<&Holder::GetMaxAmmo>("GetMaxAmmo")
        .Method<&Holder::Disable>("Disable")
        .Method<&Holder::LocalDrop>("LocalDrop")
        .Method<&Holder::GetLocalAmmo>("GetLocalAmmo")
        .Method("BeginLocalAttack2D", [](Holder& self, float, int) { self.BeginLocalAttack2D(); })
        .Method<&Holder::EndLocalAttack2D>("EndLocalAttack2D")
        .Method("BeginLocalAttack3D", [](Holder& self, float, float) { self.BeginLocalAttack3D(); })
        .Method<&Holder::EndLocalAttack3D>("EndLocalAttack3D")
        .Method<&Holder::SetLocalWeapon>("SetLocalWeapon")
        .Method<&Holder::BeginAttack2D>("BeginAttack2D")
        .Method<&Holder::IsAttacking2D>("IsAttacking2D")
        .Method<&Holder::EndAttack2D>("EndAttack2D");
}

void RegisterWeaponClass() {
    DefineComponentClass<WeaponComponent>("Weapon")
        .Method<&WeaponComponent::GetWeaponId>("GetWeaponId")
        .Method<&WeaponComponent::GetWeaponDefinition>("GetWeaponDefinition")
        .Method<&WeaponComponent::ShootProjectile2D>("ShootProjectile2D")
        .Method<&WeaponComponent::ShootRay2D>("ShootRay2D")
        .Method<&WeaponComponent::ShootRay3D>("ShootRay3D")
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
        .Static<&CastComponent<ProjectileComponent>>("Cast")
        .Method<&ProjectileComponent::GetProjectileDefinition>("GetProjectileDefinition")
        .Method<&ProjectileComponent::SplashDamage2D>("SplashDamage2D")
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
