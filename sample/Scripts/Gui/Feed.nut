const FEED_STEP = 26;
const FEED_PADDING = 8;
const FADE_TIME = 400.0; // ms

// The opacity of something that is to be gone at that time.
function FadeUntil(time) { return Clamp((time - now) / FADE_TIME, 0.0, 1.0); }

// The latest few lines of news, each on a dark strip, until they fade. A left-aligned feed grows upwards from its
// origin, and a right-aligned one downwards.
class Feed {
    root = null;
    lines = null; // The oldest first.
    align = 0;
    partWidth = 0;
    lifetime = 0;

    constructor(parent, count, alignment, widestPart, milliseconds) {
        root = Place(parent, Widget.New());
        align = alignment;
        partWidth = widestPart;
        lifetime = milliseconds;
        lines = [];
        while (lines.len() < count) {
            local box = AddBox(root, 0, 0, 0, 0, Color.PANEL, 0.0);
            lines.append({box = box, text = AddText(box, FEED_PADDING, 3, "", fonts.body), endTime = 0});
        }
    }

    // Each part is [colour, anybody's text].
    function Add(parts) {
        local tagged = "", width = 2 * FEED_PADDING;
        foreach (part in parts) {
            local text = Plain(part[1], fonts.body, partWidth);
            tagged += Tag(part[0]) + text;
            width += fonts.body.GetTextWidth(text);
        }
        local line = lines.remove(0);
        line.text.SetText(tagged);
        line.box.SetSize(width, FEED_STEP - 2);
        line.endTime = now + lifetime;
        lines.append(line);

        foreach (i, each in lines) {
            local age = lines.len() - 1 - i;
            if (align == Align.LEFT)
                each.box.SetPosition(0, -(age + 1) * FEED_STEP);
            else
                each.box.SetPosition(-each.box.GetWidth(), age * FEED_STEP);
        }
    }

    function Clear() {
        foreach (line in lines)
            line.endTime = 0;
    }

    function Update() {
        foreach (line in lines) {
            local alpha = FadeUntil(line.endTime);
            line.box.SetAlpha(0.7 * alpha);
            line.text.SetAlpha(alpha);
        }
    }
}
