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

// Null if the text is no number.
function ToInteger(text) {
    try {
        return text.tointeger();
    } catch (error) {
        return null;
    }
}

function GetNumber(variable) { return ToInteger(GameBase.GetVariable(variable)) || 0; }
