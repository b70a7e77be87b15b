// Turns keys and mouse into the local player's actions.

enum Key {
    LEFT_BUTTON = 1, RIGHT_BUTTON = 2, TAB = 9, WHEEL_UP = 10, WHEEL_DOWN = 11, ENTER = 13, SHIFT = 16, ESCAPE = 27,
    SPACE = 32, F12 = 123
}

local bindings = {
    left = ['A'], right = ['D'], jump = ['W', Key.SPACE], fly = [Key.RIGHT_BUTTON, Key.SHIFT], fire = [Key.LEFT_BUTTON],
    weapon0 = ['1'], weapon1 = ['2'], weapon2 = ['3'], next = ['E', Key.WHEEL_DOWN], previous = ['Q', Key.WHEEL_UP],
    drop = ['G'], chat = ['T', Key.ENTER], scores = [Key.TAB], pause = [Key.ESCAPE], screenshot = [Key.F12]
};
local everywhere = {screenshot = true}; // The actions that work in the menus too.

class Controls extends InputSystemManager {
    down = null;    // By action, whether one of its keys is down,
    held = null;    // whether it went down in the game rather than in a window,
    pressed = null; // and whether that was in this frame.

    constructor() {
        base.constructor("controls");
        down = {};
        foreach (action, keys in bindings)
            down[action] <- false;
        held = clone down;
        pressed = clone down;
    }

    function Update() {
        local playing = Playing() && !GuiMgr.ActiveWindow();
        playing ? GuiMgr.HideCursor() : GuiMgr.ShowCursor();
        Poll(playing);

        if (pressed.pause)
            ShowScreen(pauseMenu);
        if (pressed.chat)
            ShowScreen(chat);
        if (pressed.screenshot)
            GameBase.SaveScreenshot();

        local view = View();
        local trooper = view ? view.GetTrooper() : null;
        if (trooper) {
            if (playing)
                trooper.character.SetMousePosition(GuiMgr.GetMouseX(), GuiMgr.GetMouseY());
            Steer(trooper.character);
            UseWeapons(trooper.hands);
        }
    }

    function Poll(playing) {
        foreach (action, keys in bindings) {
            local isDown = false;
            foreach (key in keys)
                isDown = isDown || GetKeyDown(key);
            pressed[action] = (playing || action in everywhere) && isDown && !down[action];
            held[action] = playing && isDown && (held[action] || pressed[action]);
            down[action] = isDown;
        }
    }

    function Steer(character) {
        local wanted = (held.left ? character.MOVE_LEFT : 0) | (held.right ? character.MOVE_RIGHT : 0) |
                       (held.jump ? character.MOVE_UP : 0) | (held.fly ? character.MOVE_FLY : 0);
        local current = character.GetLocalMoveDirection();
        if (wanted & ~current)
            character.BeginLocalMovement(wanted & ~current);
        if (current & ~wanted)
            character.EndLocalMovement(current & ~wanted);
    }

    function UseWeapons(hands) {
        foreach (weapon in weapons)
            if (pressed["weapon" + weapon.id])
                hands.Select(weapon.id);
        if (pressed.next || pressed.previous)
            hands.SelectNext(pressed.next ? 1 : -1);
        if (pressed.drop)
            hands.Drop();
        hands.PullTrigger(held.fire);
    }
}
