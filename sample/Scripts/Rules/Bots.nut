// Keeps as many bots in the game as the variable "bots" says.

const MAX_BOTS = 32;
const BOT_JOIN_INTERVAL = 100; // ms

local names = split("Ash Birch Cinder Dusk Ember Flint Gale Haze Ivy Jolt Kite Lark Moss Nova Onyx Pike " +
                    "Quill Rook Sleet Thorn Umber Vane Wren Xeno Yew Zephyr Bolt Crag Drift Frost Gust Squall", " ");

class Bots extends BotManagerBase {
    brains = null;
    open = false;
    changeTime = 0;

    constructor() {
        base.constructor("bots");
        brains = [];
    }

    function Count() { return brains.len(); }
    function Open() { open = true; }

    // The bots and their navigation have ended with the game.
    function Close() {
        open = false;
        brains.clear();
    }

    function Update() {
        if (open && now >= changeTime) {
            changeTime = now + BOT_JOIN_INTERVAL;
            local wanted = Clamp(GetNumber("bots"), 0, MAX_BOTS);
            if (Count() < wanted)
                Enlist();
            else if (Count() > wanted)
                Dismiss();
        }
        foreach (brain in brains)
            if (now >= brain.thinkTime)
                brain.Think();
    }

    function Enlist() {
        local navigation = GetNavigation();
        local member = navigation ? Rules().Find(AddBot(names[Count()])) : null;
        if (member)
            return brains.append(BotBrain(member, navigation));
        GameBase.Warning(navigation ? "There is no room for another bot." : "This map has no mesh for bots.");
        open = false;
    }

    function Dismiss() {
        local brain = brains.pop();
        ReleaseNavigation(brain.pilot.navigation);
        RemoveBot(brain.member.id);
    }
}
