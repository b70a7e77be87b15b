const HUD_MARGIN = 20;
const TALK_BOTTOM = 130;
const GAUGE_HEIGHT = 60;
const HEALTH_BAR_WIDTH = 150;
const SLOT_WIDTH = 112;
const SLOT_STEP = 118;
const TAG_RISE = 46; // Pixels from a head to its name.
const HEADLINE_TIME = 2000; // ms

class Hud extends Interface {
    kills = null; // Feeds.
    talk = null;
    tags = null;  // Text widgets, as many as have been needed.
    tagLayer = null;
    pain = null;
    crosshair = null;
    healthGauge = null;
    healthNumber = null;
    healthBar = null;
    weaponGauge = null;
    slots = null;
    standing = null;
    standingText = null;
    headline = null;
    headlineText = null;
    painEnd = 0;
    hitEnd = 0;
    headlineEnd = 0;
    spawned = false; // Until the first spawn, there is no health or weapon to show.

    constructor() {
        base.constructor("hud");
        tags = [];
        tagLayer = Place(this, Widget.New());
        pain = AddImage(this, 0, 0, "Vignette");
        AddHealthGauge();
        AddWeaponGauge();
        standing = AddBox(this, 0, 0, 220, 36, Color.PANEL, 0.7);
        standingText = AddText(standing, 110, 7, "", fonts.bold, Color.TEXT, Align.CENTRE);
        headline = AddImage(this, 0, 0, "Ribbon");
        headlineText = AddText(headline, headline.GetWidth() / 2, 9, "", fonts.large, Color.TEXT, Align.CENTRE);
        kills = Feed(this, 5, Align.RIGHT, 160, 5000);
        talk = Feed(this, 6, Align.LEFT, 620, 8000);
        crosshair = AddImage(this, 0, 0, "Crosshair");
        DisplayEvent();
    }

    function AddHealthGauge() {
        healthGauge = AddBox(this, 0, 0, 264, GAUGE_HEIGHT, Color.PANEL, 0.7);
        healthNumber = AddText(healthGauge, 84, 10, "", fonts.huge, Color.TEXT, Align.RIGHT);
        AddText(healthGauge, 98, 11, "HEALTH", fonts.small, Color.DIM);
        AddBox(healthGauge, 98, 32, HEALTH_BAR_WIDTH, 14, 0x000, 0.6);
        healthBar = AddBox(healthGauge, 98, 32, HEALTH_BAR_WIDTH, 14, Color.GOOD, 1.0);
    }

    function AddWeaponGauge() {
        weaponGauge = Place(this, Widget.New());
        slots = [];
        foreach (weapon in weapons) {
            local box = AddBox(weaponGauge, (weapon.id - weapons.len() + 1) * SLOT_STEP - SLOT_WIDTH, 0, SLOT_WIDTH,
                               GAUGE_HEIGHT, Color.PANEL, 0.7);
            AddText(box, 7, 38, (weapon.id + 1).tostring(), fonts.small, Color.DIM);
            slots.append({icon = AddImage(box, 8, 3, weapon.stats.title),
                          ammo = AddText(box, SLOT_WIDTH - 7, 34, "", fonts.bold, Color.TEXT, Align.RIGHT),
                          marker = AddBox(box, 0, GAUGE_HEIGHT - 3, SLOT_WIDTH, 3, Color.ACCENT, 1.0)});
        }
    }

    function DisplayEvent() {
        local width = GuiMgr.GetScreenWidth(), height = GuiMgr.GetScreenHeight();
        pain.SetSize(width, height);
        healthGauge.SetPosition(HUD_MARGIN, height - HUD_MARGIN - GAUGE_HEIGHT);
        weaponGauge.SetPosition(width - HUD_MARGIN, height - HUD_MARGIN - GAUGE_HEIGHT);
        standing.SetPosition(HUD_MARGIN, HUD_MARGIN);
        headline.SetPosition((width - headline.GetWidth()) / 2, height / 5);
        kills.root.SetPosition(width - HUD_MARGIN, HUD_MARGIN);
        talk.root.SetPosition(HUD_MARGIN, height - TALK_BOTTOM);
    }

    // News

    function Reset() {
        kills.Clear();
        talk.Clear();
        talk.Add([[Color.DIM, "A, D run    Space jumps    Right button flies    Tab scores    T talks"]]);
        headlineEnd = 0;
        spawned = false;
    }

    function ShowPain() { painEnd = now + FADE_TIME; }
    function ShowHit() { hitEnd = now + FADE_TIME / 3; }

    function ShowHeadline(text) {
        headlineText.SetText(Plain(text, fonts.large, headline.GetWidth()));
        headlineEnd = now + HEADLINE_TIME;
    }

    function ShowStanding(count, rank, players) {
        standingText.SetText(format("Kills %s%d   %s#%d of %d", Tag(Color.ACCENT), count,
                                    Tag(Color.DIM), rank, players));
    }

    function ShowKill(killer, victim, cause) {
        local parts = [[ColorOf(killer), killer.GetName()], [Color.DIM, "  "],
                       [Color.DIM, cause + " \xBB  "], [ColorOf(victim), victim.GetName()]];
        kills.Add(killer == victim ? parts.slice(2) : parts);
    }

    // Every frame

    function Tick() {
        if (!Playing())
            return;
        local trooper = View().GetTrooper();
        spawned = spawned || trooper != null;
        SetShown(healthGauge, spawned);
        SetShown(weaponGauge, spawned);
        kills.Update();
        talk.Update();
        UpdateTags();
        UpdateHealth();
        UpdateWeapons(trooper ? trooper.hands : null);
        headline.SetAlpha(FadeUntil(headlineEnd));
        headlineText.SetAlpha(FadeUntil(headlineEnd));

        SetShown(crosshair, trooper && !GuiMgr.ActiveWindow());
        Paint(crosshair, now < hitEnd ? Color.BAD : Color.TEXT);
        local radius = crosshair.GetWidth() / 2;
        crosshair.SetPosition(GuiMgr.GetMouseX() - radius, GuiMgr.GetMouseY() - radius);
    }

    function UpdateHealth() {
        local health = View().health;
        local low = health <= FULL_HEALTH / 3;
        healthNumber.SetText(health.tostring());
        Paint(healthBar, low ? Color.BAD : Color.GOOD);
        healthBar.SetSize(HEALTH_BAR_WIDTH * health / FULL_HEALTH, healthBar.GetHeight());
        SetShown(pain, now < painEnd);
        pain.SetAlpha(FadeUntil(painEnd));
    }

    function UpdateWeapons(hands) {
        foreach (id, slot in slots) {
            local carried = hands && hands.carried[id];
            slot.icon.SetAlpha(carried ? 1.0 : 0.2);
            slot.ammo.SetText(carried ? hands.GetAmmo(id).tostring() : "");
            SetShown(slot.marker, carried && hands.current == id);
        }
    }

    function UpdateTags() {
        local used = 0;
        local view = View();
        foreach (member in view.members) {
            local entity = member != view.me ? member.GetEntity() : null;
            if (!entity)
                continue;
            if (used == tags.len())
                tags.append({name = "", widget = AddText(tagLayer, 0, 0, "", fonts.small, Color.TEXT, Align.CENTRE)});
            local tag = tags[used++];
            if (tag.name != member.GetName()) {
                tag.name = member.GetName();
                tag.widget.SetText(Plain(tag.name, fonts.small, 140));
            }
            tag.widget.SetPosition(GuiMgr.GetScreenPosX(entity, "hips"),
                                   GuiMgr.GetScreenPosY(entity, "head") - TAG_RISE);
        }
        foreach (i, tag in tags)
            SetShown(tag.widget, i < used);
    }
}

function ColorOf(member) { return member == View().me ? Color.ACCENT : Color.TEXT; }
