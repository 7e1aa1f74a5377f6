// The icon and image combo boxes: icons taken from files, selection by
// text, thumbnails scaled by the smaller side, names in capitals, images of
// the wrong depth skipped, and what each entry draws.
#include "ControlTestSupport.h"
#include "ImageTestSupport.h"

#include "dialogs/IconComboBox.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kv_iconcomboboxtest {

const char* kIconComboScript = R"(
dialog 7711 "Pictures"
  droplist 1901 ownerdrawfixed hasstrings
  buttons
    button 1 "OK" default
  end
end
)";

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 180, 0);

class IconComboBoxTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("iconcombotest", kIconComboScript);
        std::filesystem::create_directories(m_root / "drives" / "c" / "tex");
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_dc, 200, 40));
        m_pOld = m_dc.SelectObject(&m_bmp);
    }
    void TearDown() override
    {
        m_dc.SelectObject(m_pOld);
        m_dc.DeleteDC();
        ControlScriptTest::TearDown();
    }
    std::string Host(const char* pszName) const { return (m_root / "drives" / "c" / "tex" / pszName).string(); }
    template <class Combo>
    void vRun(Combo& combo, const std::function<void(CKvDialogScript&)>& fn)
    {
        CDialog dlg(7711);
        CKvTestDriver::AnswerDialog(7711, [&](CKvDialogScript& s) {
            combo.SubclassDlgItem(1901, s.GetDialog());
            fn(s);
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    // Draws entry nItem over the whole test bitmap, first cleared to white.
    void vDraw(CIconComboBox& combo, int nItem, UINT nState)
    {
        m_dc.FillSolidRect(0, 0, 200, 40, RGB(255, 255, 255));
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = UINT(nItem);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = nState;
        dis.hDC = m_dc.m_hDC;
        dis.rcItem = CRect(0, 0, 200, 34);
        dis.itemData = nItem >= 0 ? combo.GetItemData(nItem) : 0;
        combo.DrawItem(&dis);
    }
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld = nullptr;
};

TEST_F(IconComboBoxTest, FilesAreListedWithTheirIconAndFilesWithoutIconsAreNot)
{
    ASSERT_TRUE(kvimagetest::WriteHostFile(Host("tool.ico"), kvimagetest::IcoBytes(16, 16, [](int, int) { return kRed; })));
    ASSERT_TRUE(kvimagetest::WriteHostFile(Host("notes.txt"), "no icons here"));
    ASSERT_TRUE(kvimagetest::WriteHostFile(Host("truss.exe"), kvimagetest::ProgramWithIcon(32, 32, [](int, int) { return kGreen; })));
    // A program file without resources carries no icon.
    std::string strBare = kvimagetest::ProgramWithIcon(32, 32, [](int, int) { return kGreen; }).substr(0, 0x200);
    strBare[0x58 + 96 + 16] = strBare[0x58 + 96 + 17] = 0;
    ASSERT_TRUE(kvimagetest::WriteHostFile(Host("bare.exe"), strBare));
    CIconComboBox combo;
    vRun(combo, [&](CKvDialogScript&) {
        // The program's icon, as a picture of the icon's colour.
        HICON hIcon = ExtractIcon(nullptr, "C:\\tex\\truss.exe", 0);
        ASSERT_NE(hIcon, nullptr);
        ASSERT_NE(hIcon, HICON(1));
        EXPECT_EQ(ExtractIcon(nullptr, "C:\\tex\\truss.exe", UINT(-1)), HICON(1)); // one icon
        EXPECT_EQ(ExtractIcon(nullptr, "C:\\tex\\truss.exe", 1), nullptr);
        EXPECT_EQ(ExtractIcon(nullptr, "C:\\tex\\bare.exe", 0), nullptr);
        int cx = 0, cy = 0;
        EXPECT_TRUE(KvGetImageSize(hIcon, &cx, &cy));
        EXPECT_EQ(cx, 32);
        DestroyIcon(hIcon);
        EXPECT_EQ(combo.nAddFile("C:\\tex\\bare.exe"), -1);
        EXPECT_EQ(combo.nSelectFile("C:\\tex\\tool.ico"), CB_ERR); // nothing to select in an empty box
        EXPECT_EQ(combo.nAddFile("C:\\tex\\notes.txt"), -1);
        EXPECT_EQ(combo.nAddFile("C:\\tex\\missing.ico"), -1);
        EXPECT_EQ(combo.GetCount(), 0);
        EXPECT_EQ(combo.nAddFile("C:\\tex\\tool.ico"), 0);
        EXPECT_EQ(combo.nInsertFile(0, "C:\\tex\\TOOL.ICO"), 0);
        EXPECT_EQ(combo.nAddFile("C:\\tex\\truss.exe"), 2);
        const auto hTruss = HICON(combo.GetItemData(2));
        EXPECT_EQ(combo.nDeleteItem(2), 2);
        EXPECT_FALSE(KvGetImageSize(hTruss, &cx, &cy)) << "the entry's icon goes with it";
        EXPECT_EQ(combo.GetCount(), 2);
        EXPECT_NE(combo.GetItemData(0), 0u);

        combo.SetCurSel(1);
        EXPECT_EQ(combo.nSelectFile("C:\\tex\\tool.ico"), 0); // the first exact match, in any case
        EXPECT_EQ(combo.nSelectFile("C:\\tex\\other.ico"), 0);
        EXPECT_EQ(combo.nSetCurSel(1), 1);

        MEASUREITEMSTRUCT mis {};
        combo.MeasureItem(&mis);
        EXPECT_EQ(int(mis.itemHeight), combo.m_nIconHeight + 2);

        EXPECT_EQ(combo.nDeleteFile("C:\\tex\\TOOL.ICO"), 1);
        EXPECT_EQ(combo.nDeleteItem(0), 0);
        EXPECT_EQ(combo.nDeleteItem(0), CB_ERR);
    });
}

TEST_F(IconComboBoxTest, TheIconsGoWithTheBox)
{
    ASSERT_TRUE(kvimagetest::WriteHostFile(Host("tool.ico"), kvimagetest::IcoBytes(16, 16, [](int, int) { return kRed; })));
    HICON hIcon = nullptr;
    {
        CIconComboBox combo;
        vRun(combo, [&](CKvDialogScript&) {
            ASSERT_EQ(combo.nAddFile("C:\\tex\\tool.ico"), 0);
            hIcon = HICON(combo.GetItemData(0));
        });
    }
    int cx = 0, cy = 0;
    ASSERT_NE(hIcon, nullptr);
    EXPECT_FALSE(KvGetImageSize(hIcon, &cx, &cy));
}

TEST_F(IconComboBoxTest, TheReservedOperationsAnswerNothingForEitherBox)
{
    CIconComboBox icons;
    CRImageCombo images;
    for (CIconComboBox* pBox : {&icons, static_cast<CIconComboBox*>(&images)})
    {
        EXPECT_EQ(pBox->nReservedPair(0, 1), -1);
        EXPECT_EQ(pBox->nReservedFirst(0), -1);
        EXPECT_EQ(pBox->nReservedSecond(1), -1);
    }
}

TEST_F(IconComboBoxTest, TheIconIsCentredAndOnlyDrawnWhileTheBoxHasASelection)
{
    ASSERT_TRUE(kvimagetest::WriteHostFile(Host("tool.ico"), kvimagetest::IcoBytes(32, 32, [](int, int) { return kRed; })));
    CIconComboBox combo;
    vRun(combo, [&](CKvDialogScript&) {
        ASSERT_EQ(combo.nAddFile("C:\\tex\\tool.ico"), 0);
        ASSERT_EQ(combo.m_nIconWidth, 32);
        const COLORREF clrWindow = GetSysColor(COLOR_WINDOW), clrHighlight = GetSysColor(COLOR_HIGHLIGHT);

        vDraw(combo, 0, 0);
        EXPECT_EQ(m_dc.GetPixel(100, 17), clrWindow); // no selection: no icon
        combo.SetCurSel(0);
        vDraw(combo, 0, 0);
        // Centred: x from 100 - 16, y from 17 - 16.
        EXPECT_EQ(m_dc.GetPixel(84, 1), kRed);
        EXPECT_EQ(m_dc.GetPixel(115, 32), kRed);
        EXPECT_EQ(m_dc.GetPixel(83, 17), clrWindow);
        EXPECT_EQ(m_dc.GetPixel(116, 17), clrWindow);

        vDraw(combo, 0, ODS_SELECTED);
        EXPECT_EQ(m_dc.GetPixel(100, 17), kRed);
        EXPECT_EQ(m_dc.GetPixel(10, 17), clrHighlight);

        // Disabled: the icon on whatever was there, no background.
        combo.EnableWindow(FALSE);
        vDraw(combo, 0, ODS_SELECTED);
        EXPECT_EQ(m_dc.GetPixel(100, 17), kRed);
        EXPECT_EQ(m_dc.GetPixel(10, 17), RGB(255, 255, 255));
    });
}

TEST_F(IconComboBoxTest, ThumbnailsTakeTheirSmallerSideToSixtyFourPixels)
{
    struct Case { int w, h, cx, cy; } cases[] = {{200, 100, 128, 64}, {50, 80, 64, 102}, {64, 64, 64, 64}, {10, 30, 64, 192}};
    for (const Case& c : cases)
        EXPECT_EQ(CRImageCombo::szThumbnail(c.w, c.h), CSize(c.cx, c.cy)) << c.w << "x" << c.h;
}

TEST_F(IconComboBoxTest, AFolderGivesItsImagesOfColourDepthsAsCapitalNames)
{
    auto halves = [](int x, int) { return x < 100 ? kRed : kGreen; };
    ASSERT_TRUE(kvimagetest::SaveImage("C:\\tex\\wall_brick.png", 200, 100, 3, halves));
    ASSERT_TRUE(kvimagetest::SaveImage("C:\\tex\\wall_tall.bmp", 50, 80, 3, [](int, int) { return kGreen; }));
    ASSERT_TRUE(kvimagetest::SaveImage("C:\\tex\\wall_glass.png", 20, 20, 4, halves, [](int, int) { return 200; }));
    ASSERT_TRUE(kvimagetest::SaveImage("C:\\tex\\wall_grey.png", 20, 20, 1, [](int, int) { return RGB(90, 90, 90); }));
    ASSERT_TRUE(kvimagetest::SaveImage("C:\\tex\\roof_tile.png", 20, 20, 3, halves));
    ASSERT_TRUE(kvimagetest::WriteHostFile(Host("wall_notes.txt"), "text"));
    CRImageCombo combo;
    vRun(combo, [&](CKvDialogScript&) {
        EXPECT_EQ(combo.nAddTextItem("(none)"), 0);
        EXPECT_EQ(combo.nFillFromFolder("C:\\tex\\ceil*", ".bmp, .png"), 0);
        EXPECT_EQ(combo.nFillFromFolder("C:\\tex\\wall*", ".bmp, .png"), 3);
        ASSERT_EQ(combo.GetCount(), 4);
        EXPECT_EQ(int(INT_PTR(combo.GetItemData(0))), -1);
        for (const char* psz : {"WALL_BRICK.PNG", "WALL_TALL.BMP", "WALL_GLASS.PNG"}) {
            const int n = combo.FindStringExact(-1, psz);
            ASSERT_GE(n, 0) << psz;
            EXPECT_GE(int(INT_PTR(combo.GetItemData(n))), 0) << psz;
        }
        EXPECT_EQ(combo.FindStringExact(-1, "WALL_GREY.PNG"), CB_ERR);
        EXPECT_EQ(combo.nAddImageFile("C:\\tex\\wall_grey.png"), -1);
        EXPECT_EQ(combo.nAddImageFile("C:\\tex\\wall_notes.txt"), -1);
        EXPECT_EQ(combo.m_imageList.GetImageCount(), 3);
    });
}

TEST_F(IconComboBoxTest, AnImageEntryShowsItsThumbnailAndItsNameWithoutTheExtension)
{
    ASSERT_TRUE(kvimagetest::SaveImage("C:\\tex\\wall_brick.png", 200, 100, 3, [](int, int) { return kRed; }));
    ASSERT_TRUE(kvimagetest::SaveImage("C:\\tex\\wall_tall.bmp", 50, 80, 3, [](int, int) { return kGreen; }));
    CRImageCombo combo;
    vRun(combo, [&](CKvDialogScript&) {
        ASSERT_EQ(combo.nFillFromFolder("C:\\tex\\wall*", ".png,.bmp"), 2);
        const int nBrick = combo.FindStringExact(-1, "WALL_BRICK.PNG");
        const int nTall = combo.FindStringExact(-1, "WALL_TALL.BMP");
        const int nText = combo.nAddTextItem("Plain.Colour");
        const COLORREF clrWindow = GetSysColor(COLOR_WINDOW), clrText = GetSysColor(COLOR_WINDOWTEXT);
        auto textPixels = [&](int x0) {
            int n = 0;
            for (int y = 0; y < 34; ++y)
                for (int x = x0; x < 200; ++x)
                    n += m_dc.GetPixel(x, y) == clrText;
            return n;
        };

        // Drawn even without a selection, at the top-left corner.
        vDraw(combo, nBrick, 0);
        EXPECT_EQ(m_dc.GetPixel(16, 16), kRed);
        EXPECT_GT(textPixels(36), 0);
        EXPECT_EQ(textPixels(0) - textPixels(36), 0);

        // A tall picture keeps its proportions in its cell.
        vDraw(combo, nTall, 0);
        EXPECT_EQ(m_dc.GetPixel(16, 16), kGreen);
        EXPECT_EQ(m_dc.GetPixel(1, 16), clrWindow);

        // A text entry: no picture, the text still after the picture's room.
        vDraw(combo, nText, 0);
        EXPECT_EQ(m_dc.GetPixel(16, 16), clrWindow);
        const int nWithExt = textPixels(36);
        EXPECT_GT(nWithExt, 0);
        EXPECT_EQ(textPixels(0), nWithExt);

        // The extension goes: "PLAIN" of "Plain.Colour" is drawn, not all of it.
        combo.nAddTextItem("Plain");
        vDraw(combo, combo.FindStringExact(-1, "Plain"), 0);
        EXPECT_EQ(textPixels(36), nWithExt);
    });
}

} // namespace kv_iconcomboboxtest
