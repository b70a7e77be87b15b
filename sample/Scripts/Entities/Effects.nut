// Plays the files of Effect/ once, on this machine. A dedicated server does without.
class Effects extends EffManager {
    ids = null;
    shown = false;

    constructor() {
        base.constructor("effects");
        ids = {};
        shown = !network.IsDedicated();
    }

    // At the impact of a PositionData.
    function PlayAt(name, where) {
        if (shown)
            CreateEffect(GetId(name), where);
    }

    function PlayOn(name, entity, node = null) {
        if (shown)
            node ? AddEffectAtNode(GetId(name), entity, node) : AddEffect(GetId(name), entity);
    }

    function GetId(name) {
        if (!(name in ids))
            ids[name] <- LoadEffect("Effect/" + name);
        return ids[name];
    }
}
