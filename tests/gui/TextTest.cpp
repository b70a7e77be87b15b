#include "tests/gui/GuiTest.h"

namespace C4::test {
namespace {

class GuiTextTest : public GuiTest {
protected:
    Array<String> Wrap(std::string_view content, float columns) {
        text.SetText(content);
        text.SetElementSize(Columns(columns), 0);
        text.BreakLines();
        Array<String> lines;
        for (int line = 0; line < text.GetLineCount(); ++line) {
            lines.emplace_back(
                content.substr(text.GetLineStart(line), text.GetLineEnd(line) - text.GetLineStart(line)));
        }
        return lines;
    }

    Array<DrawnQuad> DrawText(std::string_view content) {
        text.SetText(content);
        return Draw(text);
    }

    GuiText text{"", font};
};

TEST_F(GuiTextTest, OnlyKnownTagsAreLeftOut) {
    const std::pair<std::string_view, size_t> cases[] = {
        {"[#F00]A", 1},   {"[XYZW]", 6}, {"[cent]", 0},  {"[#zz!]", 0},
        {"[ab[#F00]", 3}, {"[#[00]", 6}, {"a b[#F0", 6}, {"\xE9\xFF", 2},
    };
    for (const auto& [content, glyphs] : cases) {
        EXPECT_EQ(DrawText(content).size(), glyphs) << content;
    }
    text.SetTextFlags(kGuiTextPlain);
    EXPECT_EQ(DrawText("[#F00]").size(), 6u);

    text.SetText(std::string_view(text.GetText()).substr(1));
    EXPECT_EQ(text.GetText(), "#F00]");
    text.SetFont(nullptr);
    EXPECT_TRUE(Draw(text).empty());
    EXPECT_EQ(text.GetTextWidth(), 0);
}

TEST_F(GuiTextTest, TagsChangeAndRestoreTheFormat) {
    text.SetColor({1, 1, 1, 0.5f});
    const auto quads = DrawText("[#f08]a[SAVE][INIT]b[RSTR][+UND]c[-UND]d");
    const ColorRGBA tagged(0.9375f, 0, 0.5f, 0.5f);
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0].area.left, Columns(2)); // The underline comes first.
    EXPECT_EQ(quads[0].area.bottom - quads[0].area.top, 1);
    EXPECT_EQ(quads[1].color, tagged);
    EXPECT_EQ(quads[2].color, ColorRGBA(1, 1, 1, 0.5f));
    EXPECT_EQ(quads[3].color, tagged);
}

TEST_F(GuiTextTest, AlignsWithoutTrailingBlanks) {
    text.SetElementSize(Columns(10), 0);
    EXPECT_EQ(DrawText("[cent]ab")[0].area.left, 0);
    text.EnableAllTags();
    const auto quads = DrawText("a[cent]bc  [RGHT]d \n");
    EXPECT_EQ(quads[1].area.left, Columns(4));
    EXPECT_EQ(quads[3].area.left, Columns(9));
}

TEST_F(GuiTextTest, BreaksLinesBetweenWords) {
    using Lines = Array<String>;
    EXPECT_EQ(Wrap("", 5), Lines{""});
    EXPECT_EQ(Wrap("one two three", 8), (Lines{"one two ", "three"}));
    EXPECT_EQ(Wrap("a\n\nb\n", 7), (Lines{"a\n", "\n", "b\n"}));
    EXPECT_EQ(Wrap("one [#F00]two three", 8), (Lines{"one [#F00]two ", "three"}));
    EXPECT_EQ(Wrap("a\n[INIT][LEFT]b\n", 7), (Lines{"a\n", "[INIT][LEFT]b\n"}));
    EXPECT_EQ(Wrap("a enormous b c d", 5), (Lines{"a ", "enormous b c d"}));
    text.SetTextScale(2);
    EXPECT_EQ(Wrap("one two", 7), (Lines{"one ", "two"}));
}

TEST_F(GuiTextTest, DrawsOnlyTheVisibleLines) {
    text.SetTextFlags(kGuiTextWrap);
    text.SetElementSize(100, 0);
    text.SetLineSpacing(3);
    text.SetFirstLine(2);
    text.SetLineCount(2);
    const auto quads = DrawText("[#F00]a\nb\nc\nd\ne");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, kGuiBlack);
    EXPECT_EQ(quads[1].area.top, font->GetHeight() + font->GetLeading() + 3);
    text.SetLineCount(0);
    EXPECT_EQ(Draw(text).size(), 3u);
    text.SetFirstLine(99);
    EXPECT_TRUE(Draw(text).empty());
}

TEST_F(GuiTextTest, ClippingCutsGlyphsWithoutSqueezingThem) {
    const auto capture = [&](Flags<GuiTextFlag> flags) {
        text.SetTextFlags(flags);
        engine.RunFrames();
        return CaptureFrame();
    };
    window->AppendChild(&text);
    text.SetText("WWWWWWWW");
    text.SetElementPosition({100, 100});
    text.SetTextOrigin({-8, 0});
    text.SetElementSize(19, 0);
    const Image whole = capture({});
    const Image clipped = capture(kGuiTextClip);
    for (int y = 100; y < 112; ++y) {
        for (int x = 90; x < 130; ++x) {
            const Pixel expected = x >= 100 && x < 119 ? whole.At(x, y) : whole.At(400, 400);
            ASSERT_TRUE(IsNear(clipped.At(x, y), expected)) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace C4::test
