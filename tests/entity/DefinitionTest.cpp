#include "rkCode/entity/definition/rkDefinition.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/script/rkSquirrelObject.h"
#include "tests/support/EntityTest.h"

namespace C4::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using Definitions = EntityTest;

TEST(DefinitionHash, CoversBothNamesAsSignedBytesUpTo127) {
    EXPECT_EQ(EntityDefinition::Hash("ab", "c"), 193485963u);
    EXPECT_EQ(EntityDefinition::Hash("\xFF", ""), 5381u * 33 - 1);
    const String longName(126, 'n');
    EXPECT_NE(EntityDefinition::Hash(longName, "a"), EntityDefinition::Hash(longName, "b"));
    EXPECT_EQ(EntityDefinition::Hash(longName, "aa"), EntityDefinition::Hash(longName, "ab"));
}

TEST_F(Definitions, ACollidedOneIsReportedAndSpawnsNothing) {
    HostWith(R"(Define("Crate"); ::ab <- EntityDefinition("ab", "c"); ::a <- EntityDefinition("a", "bc");)",
             R"({"model": "Crate"})");
    EXPECT_EQ(Eval("[Crate.GetTypeId(), ab.GetTypeId(), a.GetTypeId()]"), "[-2096293859, 193485963, 0]");
    EXPECT_THAT(engine.Log(), HasSubstr("Hash Collision for a with Entity ab. Try another name!"));
    EXPECT_THAT(engine.Log(), HasSubstr("rkComponent, C4::EntityDefinition::EntityDefinition::649)"));

    for (const char* arguments : {"a, ActiveEntities.Crate1", "ab, ActiveEntities.Crate1", "Crate, null",
                                  "null, ActiveEntities.Crate1", "Crate, Entity(\"loose\", 0)"}) {
        EXPECT_EQ(Eval(String("Entity.Spawn(") + arguments + ")"), "null") << arguments;
    }
    EXPECT_THAT(engine.Log(), HasSubstr("kMessageCreateComponent: Invalid model id '193485963'"));
    EXPECT_EQ(ErrorOf("EntityDefinition(\"one\")"), kInvalidConstructor);
    EXPECT_EQ(ErrorOf("Entity(\"one\")"), kInvalidConstructor);
}

TEST_F(Definitions, TakeOnePrototypeOfATypeAndShareNone) {
    StartWith(R"(::first <- Rotator.New(); Define("Crate", [first, Rotator.New(), null]); Define("Other", [first]);)");
    EXPECT_THAT(engine.Log(), HasSubstr("Trying to overwrite component in container Crate."));
    EXPECT_THAT(engine.Log(), HasSubstr("Trying to add nullptr component to container Crate."));
    EXPECT_EQ(EvalObject("Crate.GetComponent(kRotator)").GetInstance<Component>(),
              EvalObject("first").GetInstance<Component>());
    EXPECT_EQ(Eval("[Other.GetComponent(kRotator), Crate.GetComponent(256 + kRotator), Crate.GetComponent(-1)]"),
              "[null, null, null]");
    EXPECT_EQ(Eval("[Rotator.Cast(first), Hitbox.Cast(first), Hitbox.Cast(null)]"), "[instance, null, null]");
}

TEST_F(Definitions, OneThatOutlivesTheCleanUpIsReported) {
    StartWith(R"(Define("Kept"); Define("Dropped"); ::GameCleanup <- function() { delete ::Dropped; })");
    engine.Stop();
    EXPECT_THAT(engine.Log(), HasSubstr("Undeleted Entity: Kept"));
    EXPECT_THAT(engine.Log(), Not(HasSubstr("Undeleted Entity: Dropped")));
}

TEST_F(Definitions, TunableValuesStayWithinTheirArray) {
    StartWith("");
    Definition values{5, 6};
    ScriptVM::GetRootTable().SetValue("d", &values);
    Exec("d.SetSize(3); d.Inc(0); d.Sub(1, 10); d.Add(2, 0x7FFFFFFF); d.Inc(2); d.Set(3, 1); d.Dec(-1); d.SetSize(-1)");
    EXPECT_EQ(Eval("[d.Get(0), d.Get(1), d.Get(2), d.Get(3), d.Valid(2), d.Valid(3), d.Valid(-1)]"),
              "[6, -4, -2147483648, 0, true, false, false]");
    Exec("d.SetSize(1); d.SetSize(2)");
    EXPECT_EQ(Eval("[d.Get(0), d.Get(1)]"), "[6, 0]");
}

} // namespace
} // namespace C4::test
