local globalNames = [];

// Stores an object in the root table, where the game looks for it, until ReleaseGlobals.
function Global(name, object) {
    getroottable()[name] <- object;
    globalNames.append(name);
    return object;
}

function ReleaseGlobals() {
    while (globalNames.len() > 0)
        delete getroottable()[globalNames.pop()];
}

function Min(a, b) { return a < b ? a : b; }
function Max(a, b) { return a > b ? a : b; }
function Clamp(value, low, high) { return value < low ? low : value > high ? high : value; }
function Hypot(x, y) { return sqrt(x * x + y * y); }
function Pick(list) { return list[GameBase.RandomInt(list.len())]; }

// Between -size and size.
function Scatter(size) { return GameBase.RandomFloat(2.0 * size) - size; }

// Null unless the text is up to nine digits, perhaps after a minus.
function ToInteger(text) {
    local digits = text != "" && text[0] == '-' ? text.slice(1) : text;
    foreach (c in digits)
        if (c < '0' || c > '9')
            return null;
    return digits.len() >= 1 && digits.len() <= 9 ? text.tointeger() : null;
}

function GetNumber(variable) { return ToInteger(GameBase.GetVariable(variable)) || 0; }

// The rules of the game that this machine hosts, and this player's view of the game that it plays: the current mode's
// Mod and ModClient, or null.
function Rules() { return mods.GetCurrentMod(); }
function View() { return mods.GetCurrentModClient(); }

function Playing() {
    local view = View();
    return view != null && view.playing;
}
