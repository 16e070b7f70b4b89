// A view's pictures: an export renders at the resolution's whole zoom (144 dpi at zoom 2, below 72 as
// 72) into a PNG that records the resolution, of the selection's span with 10 around it when boxes are
// selected; an empty patcher exports nothing and says so; the type chosen in the save dialog is the one
// proposed next time; zoom and scroll position always come back; a box image is the box at zoom 4.
#include <gtest/gtest.h>

#include <string>

#include "files/filetypes/filetypes.h"
#include "patcher/model/jpatcher.h"
#include "prefs/preferences/preferences.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "support/kernel/core_double.h"
#include "views/box/boxcomponent.h"
#include "views/patcherview/patcherview_images.h"
#include "views/support/canvas_fixture.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

// The four letters of the type sit in the code from the high byte down, a trailing space included:
// P 0x50, N 0x4E, G 0x47, space 0x20. This matches the "PNG " registered in the dialog test.
constexpr uint32_t kPNG = 0x504E4720;
constexpr uint32_t kPDF = 0x50444620;

class ViewImages : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // createTempFile only picks an unused name in the temporary folder and creates nothing, so
        // createDirectory has to make the folder before a test can export into it.
        folder = juce::File::createTempFile("");
        ASSERT_TRUE(folder.createDirectory());
        // Both settings outlive a test, so each test starts from known ones: 72 is what a
        // resolution of 0 or less falls back to, and a remembered file type would change the first
        // name the save dialog proposes.
        preferences_setlong("export_dpi", 72);
        dictionary_deleteentry(simpleprefs_dictionary(), gensym("exportimagefiletype"));
    }
    void TearDown() override
    {
        folder.deleteRecursively();
        Canvas::TearDown();
    }
    _patcherview *pv() const { return reinterpret_cast<_patcherview *>(view); }
    juce::File file(const char *name) const { return folder.getChildFile(name); }
    symbol *pathOf(const char *name) const { return gensym(file(name).getFullPathName().toRawUTF8()); }
    // A rect left at zero names no area, so the export picks its own: the span of the selected
    // boxes, or nothing at all in an empty patcher.
    void exportTo(const char *name, long resolution, const t_rect &rect = {})
    {
        vorl::views::patcherview_doexportimage(pv(), pathOf(name), resolution, &rect);
    }
    // The size of a PNG file and its recorded pixels per metre (0 for none).
    struct Png {
        int width, height;
        // Dots per inch divided by 0.0254 and rounded: 72 gives 2835, 100 gives 3937, 144 gives
        // 5669.
        uint32_t perMetre;
    };
    Png readPng(const char *name) const
    {
        juce::MemoryBlock bytes;
        file(name).loadFileAsData(bytes);
        const juce::Image image = juce::ImageFileFormat::loadFrom(bytes.getData(), bytes.getSize());
        // The length is passed because PNG data holds zero bytes, which would otherwise end the
        // string early.
        const std::string text(static_cast<const char *>(bytes.getData()), bytes.getSize());
        // In a PNG chunk the data follows the four-letter type directly, and that of pHYs starts
        // with the horizontal density, high byte first.
        const size_t at = text.find("pHYs");
        uint32_t perMetre = 0;
        // Without the chunk the loop never runs and the density stays 0. For 144 dpi the bytes 00
        // 00 16 25 build up to 0x1625, which is 5669. The cast keeps a byte of 0x80 or more from
        // being sign-extended over the bits already gathered.
        for (size_t i = 0; at != std::string::npos && i < 4; ++i)
            perMetre = perMetre << 8 | static_cast<uint8_t>(text[at + 4 + i]);
        return {image.getWidth(), image.getHeight(), perMetre};
    }
    juce::File folder;
};

TEST_F(ViewImages, ExportsRenderAtTheResolutionsWholeZoom)
{
    openFile("views/p4.vorlpat", 240, 200);
    const t_rect area{0, 0, 120, 180};
    const struct {
        long dpi;
        int scale;
        uint32_t perMetre;
    } cases[] = {{144, 2, 5669}, {72, 1, 2835}, {100, 1, 3937}, {50, 1, 2835}, {0, 1, 2835}, {-5, 1, 2835}};
    // The 100 dpi case separates zoom from density: the picture stays at zoom 1, since 100/72 has
    // a whole part of 1, yet the file records 3937 and not the 2835 of 72 dpi.
    for (const auto &c : cases) {
        exportTo("p.png", c.dpi, area);
        const Png png = readPng("p.png");
        EXPECT_EQ(png.width, 120 * c.scale) << c.dpi;
        EXPECT_EQ(png.height, 180 * c.scale) << c.dpi;
        EXPECT_EQ(png.perMetre, c.perMetre) << c.dpi;
    }
    preferences_setlong("export_dpi", 144);
    exportTo("p.png", 0, area);
    EXPECT_EQ(readPng("p.png").width, 240) << "no resolution takes the preference's";
}

TEST_F(ViewImages, ExportOfTheSelectionIsItsSpanWithAMargin)
{
    openFile("views/p4.vorlpat", 240, 200);
    juce::Array<vorl::views::SelectableComponent *> two{pc->boxComponentFromBox(box(0)),
                                                       pc->boxComponentFromBox(box(1))};
    pc->getSelectedBoxes().setSelectedComponents(two);
    exportTo("s.png", 144);
    const Png png = readPng("s.png");
    // The two boxes span 60 by 62; the margin on each side makes that 80 by 82, and zoom 2 makes
    // it 160 by 164. The selection must still be there afterwards.
    EXPECT_EQ(png.width, 2 * 80);
    EXPECT_EQ(png.height, 2 * 82);
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 2);
}

TEST_F(ViewImages, AnEmptyPatcherExportsNothing)
{
    open({}, 200, 100);
    exportTo("e.png", 72);
    EXPECT_TRUE(vorl::test::was_posted("export image: nothing to do since patcher is empty"));
    EXPECT_FALSE(file("e.png").exists());
}

TEST_F(ViewImages, ZoomAndScrollComeBackAfterAPicture)
{
    // The box lies well outside the 200 by 100 view, which gives the viewport room to scroll.
    open({{400, 300, 60, 22}}, 200, 100);
    ASSERT_TRUE(pc->ZoomTo(1.5, {0, 0}));
    pc->getViewport()->setViewPosition(30, 20);
    // The position is read back, not assumed to be 30, 20, because a viewport may limit what it is
    // asked for.
    const juce::Point<int> at = pc->getViewport()->getViewPosition();
    const t_rect area{0, 0, 100, 50};
    t_jsurface *s = vorl::views::patcherview_getzoomedimage(pv(), &area, 3.0);
    ASSERT_NE(s, nullptr);
    // The zoom passed in is absolute: 100 wide at 3.0 gives 300, whatever the view's own 1.5.
    EXPECT_EQ(jgraphics_image_surface_get_width(s), 300);
    jgraphics_surface_destroy(s);
    EXPECT_DOUBLE_EQ(patcherview_get_zoomfactor(view), 1.5);
    EXPECT_EQ(pc->getViewport()->getViewPosition(), at);
}

TEST_F(ViewImages, TheDialogsTypeIsProposedNextTime)
{
    openFile("views/p4.vorlpat", 240, 200);
    reinterpret_cast<_jpatcher *>(patcher)->name = gensym("p4");
    fileformat_add(gensym(".png"), gensym("PNG "), 0, gensym("PNG image"), gensym("image"));
    fileformat_add(gensym(".pdf"), gensym("PDF "), 0, gensym("PDF document"), gensym("document"));
    short path = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompotentialpathname(file("d.pdf").getFullPathName().toRawUTF8(), &path, name), VORL_ERR_NONE);
    auto &core = vorl::test::core_double();
    core.set_dialog_choice(vorl::test::DialogChoice{"d.pdf", path, kPDF});
    const t_rect none{};
    // A null path makes the export ask the save dialog, whose answer was set just above.
    vorl::views::patcherview_doexportimage(pv(), nullptr, 72, &none);
    EXPECT_TRUE(file("d.pdf").loadFileAsString().startsWith("%PDF"));
    // With no choice the dialog counts as cancelled, but the request is still recorded, so the
    // name it proposed can be checked.
    core.set_dialog_choice(std::nullopt);
    vorl::views::patcherview_doexportimage(pv(), nullptr, 72, &none);
    const auto requests = core.dialog_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].proposed, "p4.png");
    EXPECT_EQ(requests[0].types, (std::vector<uint32_t>{kPNG, kPDF}));
    EXPECT_EQ(requests[0].key, 0x65787069u) << "'expi'";
    EXPECT_EQ(requests[1].proposed, "p4.pdf");
}

TEST_F(ViewImages, ABoxImageIsTheBoxAtZoomFour)
{
    openFile("views/p4.vorlpat", 240, 200);
    const t_rect rect{0, 0, 60, 22};
    t_jsurface *s = vorl::views::patcherview_getboximage(pv(), box(0), &rect);
    ASSERT_NE(s, nullptr);
    // 60 by 22 at zoom 4 is 240 by 88. The view itself must be back at zoom 1 afterwards, and a
    // null box gives no surface.
    EXPECT_EQ(jgraphics_image_surface_get_width(s), 240);
    EXPECT_EQ(jgraphics_image_surface_get_height(s), 88);
    jgraphics_surface_destroy(s);
    EXPECT_DOUBLE_EQ(patcherview_get_zoomfactor(view), 1.0);
    EXPECT_EQ(vorl::views::patcherview_getboximage(pv(), nullptr, &rect), nullptr);
}

}  // namespace
