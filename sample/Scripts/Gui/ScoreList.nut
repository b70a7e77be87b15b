const SCORE_WIDTH = 560;
const SCORE_ROWS = 14;
const SCORE_ROW_HEIGHT = 26;
const SCORE_TOP = 106;

local columns = [
    {title = "", x = MARGIN + 20, width = 40, align = Align.RIGHT},
    {title = "Player", x = MARGIN + 36, width = 230, align = Align.LEFT},
    {title = "Kills", x = 370, width = 70, align = Align.RIGHT},
    {title = "Deaths", x = 455, width = 70, align = Align.RIGHT},
    {title = "Ping", x = SCORE_WIDTH - MARGIN, width = 60, align = Align.RIGHT}
];

// Shown while Tab is held, and between rounds. It also keeps the HUD's line about the player's standing.
class ScoreList extends Interface {
    panel = null;
    title = null;
    rows = null;
    stale = true;

    constructor() {
        base.constructor("scoreList");
        panel = AddBox(this, 0, 0, SCORE_WIDTH, 0, Color.PANEL, 0.9);
        title = AddText(panel, MARGIN, 20, "", fonts.large);
        AddBox(panel, MARGIN, 60, SCORE_WIDTH - 2 * MARGIN, 2, Color.ACCENT, 1.0);
        Row(panel, 76, columns);
        rows = [];
        while (rows.len() < SCORE_ROWS)
            rows.append(Row(panel, SCORE_TOP + rows.len() * SCORE_ROW_HEIGHT, columns));
    }

    function Invalidate() { stale = true; }
    function DisplayEvent() { Invalidate(); }

    // Null while the round goes on.
    function SetWinner(member) {
        title.SetText(member ? Plain(member.GetName(), fonts.large, 380) + " wins" : View().GetGoal());
    }

    function Tick() {
        local playing = Playing();
        if (playing && stale)
            Fill();
        local wanted = playing && (View().over || controls.held.scores);
        if (wanted != Visible())
            SetShown(this, wanted);
    }

    function Fill() {
        stale = false;
        local view = View();
        local ranked = Ranked(view.members);
        local myRank = ranked.find(view.me) || 0;
        hud.ShowStanding(view.me.kills, myRank + 1, ranked.len());
        foreach (i, row in rows) {
            local rank = i == SCORE_ROWS - 1 ? Max(i, myRank) : i; // The player is always on the list.
            if (rank >= ranked.len()) {
                row.Set(array(columns.len(), ""));
                continue;
            }
            local member = ranked[rank];
            row.Set([rank + 1, member.GetName(), member.kills, member.deaths, member.bot ? "bot" : member.ping],
                    ColorOf(member));
        }
        local height = SCORE_TOP + Min(ranked.len(), SCORE_ROWS) * SCORE_ROW_HEIGHT + 18;
        panel.SetSize(SCORE_WIDTH, height);
        panel.SetPosition((GuiMgr.GetScreenWidth() - SCORE_WIDTH) / 2, (GuiMgr.GetScreenHeight() - height) / 2);
    }
}
