#include "tests/support/NetTest.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/network/MessageMgr.h"
#include "tests/support/TestScene.h"

namespace C4::test {

namespace {

constexpr std::string_view kSpawnNode = R"({"at": [0, 0, 1], "locator": "SPWN"})";

constexpr std::string_view kGameScript = R"nut(
events <- [];
hooks <- {};
ticks <- {mod = 0, client = 0};

function Join(texts, separator) {
    return texts.len() == 0 ? "" : texts.reduce(@(a, b) a + separator + b);
}

function Describe(value) {
    switch (typeof value) {
    case "null": return "null";
    case "array": return "[" + Join(value.map(Describe.bindenv(getroottable())), ", ") + "]";
    case "instance": return "GetPlayerId" in value.getclass() ? "#" + value.GetPlayerId() : "instance";
    default: return value.tostring();
    }
}

function Note(name, ...) {
    ::events.append(name + "(" + ::Describe(vargv).slice(1, -1) + ")");
}

function CallWith(callee, first, rest) {
    first.insert(0, getroottable());
    first.extend(rest);
    callee.acall(first);
}

function Happen(name, ...) {
    ::CallWith(::Note, [name], vargv);
    if (name in ::hooks) ::CallWith(::hooks[name], [], vargv);
}

function TakeEvents() {
    local text = Join(events, " ");
    events.clear();
    return text;
}

function Recording(baseClass, prefix, names) {
    local recording = class extends baseClass {};
    foreach (name in names) {
        local event = prefix + "." + name;
        recording[name] <- function(...) {
            if (event == "Net.GetMapInfoEvent") vargv[1].SetValid(true);
            ::CallWith(::Happen, [event], vargv);
        }
    }
    return recording;
}

function Tick(side, hook) {
    ++ticks[side];
    if (hook in hooks) hooks[hook].call(this);
}

class Console extends GameBase {
    function CommandEvent(line) {
        local colon = line.find(":");
        if (colon == null) return;
        local result;
        try { result = ::Describe(compilestring("return " + line.slice(colon + 1)).call(getroottable())); }
        catch (error) { result = "error: " + error; }
        // A report is too short for a long result.
        for (local at = 0; at < result.len(); at += 200) {
            local end = at + 200 < result.len() ? at + 200 : result.len();
            ::Mod.Info("<" + line.slice(0, colon) + ">" + result.slice(at, end));
        }
        ::Mod.Info("</" + line.slice(0, colon) + ">");
    }
}

function GameInit() {
    ::console <- Console("console", "");
    console.ScriptInit();

    ::net <- Recording(NetworkManager, "Net", ["ConnectLanSuccessEvent", "ConnectLanFailureEvent",
        "ConnectionLanLostEvent", "GetMapInfoEvent", "MapErrorEvent"])("net", kTestProtocol);
    ::mods <- ModManager();
    mods.RegisterSpawnPoint("Spawn");

    local client = Recording(ModClient, "Client", ["Initalize", "Cleanup", "PlayerInitEvent", "PlayerConnectEvent",
        "PlayerDisconnectEvent", "ChatEvent", "RenameEvent", "MessageEvent"]);
    client.Tick <- function() { ::Tick("client", "Client.Tick"); }
    ::ffaClient <- client("ffaClient");

    local mod = Recording(Mod, "Mod", ["Initalize", "Start", "Cleanup", "PlayerInitEvent", "PlayerSyncEvent",
        "PlayerConnectEvent", "PlayerSpawnEvent", "PlayerDisconnectEvent", "MessageEvent"]);
    mod.Tick <- function(time) { ::Tick("mod", "Mod.Tick"); }
    ::ffa <- mod("ffa", ffaClient);
    mods.AddMod(ffa);

    if ("Setup" in this) Setup();
    GameBase.InitComponents();
}
)nut";

Array<String> ServerArguments(const TestEngine& engine, const TempFolder& home, const Array<String>& variables) {
    Array<String> arguments{ProgramPath("rk3d"), "--home", home.Path()};
    for (const String& folder : engine.options.dataFolders) {
        arguments.insert(arguments.end(), {"--data", folder});
    }
    for (const char* variable : {"dedicated=1", "ServerPort=0", "QueryLoopbackOnly=1"}) {
        arguments.insert(arguments.end(), {"--set", variable});
    }
    for (const String& variable : variables) {
        arguments.insert(arguments.end(), {"--set", variable});
    }
    return arguments;
}

} // namespace

void WriteLevel(TestEngine& engine, std::string_view name, std::string_view nodes) {
    engine.data.Write("WorldFile/" + String(name) + ".gltf", MakeGltf('[' + String(nodes) + ']'));
}

void WriteNetGame(TestEngine& engine, std::string_view script, std::string_view nodes) {
    engine.options.overrides.insert(engine.options.overrides.begin(), {"ServerPort", "0"});
    WriteLevel(engine, "TestLevel", String(kSpawnNode) + (nodes.empty() ? "" : ", ") + String(nodes));
    engine.data.Write("Scripts/GameBase.nut", "const kTestProtocol = " + std::to_string(kTestProtocol) + ";" +
                                                  String(kGameScript) + String(script));
}

String TakeEvents() {
    return Eval("TakeEvents()");
}

ServerProcess::ServerProcess(const TestEngine& engine, const Array<String>& variables)
    : process_(ServerArguments(engine, home_, variables)) {
    EXPECT_EQ(Eval("net.StartServer()"), "true") << process_.Output();
    port_ = static_cast<uint16_t>(Text::StringToInteger(Eval("net.GetPort()")));
    TakeEvents();
}

String ServerProcess::Eval(std::string_view expression) {
    const String number = std::to_string(++evalCount_);
    process_.Type(number + ':' + String(expression));
    EXPECT_TRUE(process_.WaitFor("</" + number + '>')) << expression << '\n' << process_.Output();

    const String tag = '<' + number + '>';
    String result;
    for (std::string_view line : Text::Split(process_.Output(), '\n')) {
        if (const size_t at = line.find(tag); at != std::string_view::npos) {
            result += line.substr(at + tag.size());
        }
    }
    return result;
}

void NetTest::Start(std::string_view script, std::string_view nodes) {
    WriteNetGame(engine, script, nodes);
    StartGame(engine.data.Read("Scripts/GameBase.nut"));
}

void NetTest::Host(std::string_view script, std::string_view nodes) {
    Start(script, nodes);
    ASSERT_TRUE(EvalBool("net.StartServer()")) << engine.Log();
    TakeEvents();
}

void NetTest::StartClient(std::string_view script, std::string_view nodes) {
    engine.MakeClient(160, 120);
    Start(script, nodes);
}

void NetTest::Join(const ServerProcess& server) {
    ConnectTo(server.GetPort());
    test::RunUntil(engine, [] { return TheMessageMgr->IsSynchronized() || !TheMessageMgr->IsMultiplayer(); });
    ASSERT_TRUE(TheMessageMgr->IsSynchronized()) << engine.Log();
}

bool NetTest::RunUntil(std::string_view condition) {
    return test::RunUntil(engine, [&] { return HasFatalFailure() || EvalBool(condition); });
}

} // namespace C4::test
