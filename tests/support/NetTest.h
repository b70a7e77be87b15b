#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/RawPeer.h"
#include "tests/support/ScriptTest.h"

namespace C4::test {

/// Writes a small multiplayer game into the engine's data, and makes it take a free port.
///
/// "TestLevel" has a spawn point at (0, 0, 1), and `nodes`: nodes as `MakeGltf` takes them, without the brackets.
///
/// The script makes the globals `net`, `mods`, the mod `ffa` and its client `ffaClient`. Then it calls `Setup()`, if
/// your `script` has one: the place for entity definitions. Every event of `net`, `ffa` and `ffaClient` but the ticks
/// is noted for `TakeEvents`, and goes on to your function if you have set one:
///
///     hooks["Mod.PlayerSpawnEvent"] <- function(player) { ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), hero); }
///
/// Your own script can note things too: `Note("KillEvent", value)`, or `Happen(...)` to run the hook as well.
void WriteNetGame(TestEngine& engine, std::string_view script = "", std::string_view nodes = "");

/// Writes "WorldFile/NAME" with just these nodes.
void WriteLevel(TestEngine& engine, std::string_view name, std::string_view nodes);

/// What has been noted since the last call: "Mod.Start() Mod.PlayerInitEvent(#1)". A player appears as # and its key.
String TakeEvents();

/// A real dedicated server in a process of its own, on the data of a test's engine. It runs in real time.
class ServerProcess {
public:
    /// `variables` are "NAME=VALUE". Returns when the server is hosting.
    explicit ServerProcess(const TestEngine& engine, const Array<String>& variables = {});

    uint16_t GetPort() const { return port_; }
    ChildProcess& GetProcess() { return process_; }

    /// The value of a one-line expression on the server, as `Eval` would give it, with floats as scripts print them.
    String Eval(std::string_view expression);
    String TakeEvents() { return Eval("TakeEvents()"); }

private:
    TempFolder home_;
    ChildProcess process_;
    int evalCount_ = 0;
    uint16_t port_ = 0;
};

/// A test of a running game. The test's own engine is the server, with `RawClient`s around it:
///
///     Host(script);            // dedicated; a listen server after engine.MakeClient()
///     RawClient client(engine);
///     client.Join();
///
/// or it is a real client, of a real server or of a `RawServer`:
///
///     StartClient(script);
///     ServerProcess server(engine);
///     Join(server);
///     server.Eval("Entity.Spawn(crate, anchor)");
///     EXPECT_TRUE(RunUntil("crates == 1"));
class NetTest : public ScriptTest {
protected:
    /// Starts the game of `WriteNetGame`, idle.
    void Start(std::string_view script = "", std::string_view nodes = "");
    /// Starts it and hosts "TestLevel". What has been noted until then is dropped.
    void Host(std::string_view script = "", std::string_view nodes = "");
    /// Starts it as a client with a small offscreen display.
    void StartClient(std::string_view script = "", std::string_view nodes = "");
    /// Returns when this machine has the state of the server's game.
    void Join(const ServerProcess& server);

    /// Runs frames until a script expression is true. False when that takes too long.
    bool RunUntil(std::string_view condition);
};

} // namespace C4::test
